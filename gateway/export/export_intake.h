// The intake of an export run: what the mailer left, taken in and read message by message.
#pragma once

#include "gateway/export/message_step.h"

namespace vorkel::exporting {

/// Makes ScratchDir when it is missing (a failure ends the run with its file error), then
/// CollectBundles, UnpackBundles, CollectNetmailPackets and ReadPackets(step).  An Archiver
/// outside the table ends the run (EndRun) with "< Unknown Archiver! >" before any packet is
/// read; the bundles and packets stay for the next run.
void TakeInPackets(MessageStep& step);

}  // namespace vorkel::exporting
