// The netmail road for a message read from a packet, after the checks every message passes.
#pragma once
#include <string>

#include "gateway/export/message_step.h"

namespace vorkel::exporting {

/// A netmail message of packet packetName that was neither blocked nor a duplicate; its
/// address lines are taken (TakeAddressLines) and identifier is its export identifier, not
/// yet recorded.  Sends it as a mail job, hands it to the gateway's own domain, or answers
/// with a notice; records identifier (shared::RecordExported) once the mail is written
/// whole, and counts passed or problems in tally.  kFailed: nothing was sent, and the
/// packet must stay for the next run.
StepResult ForwardPacketNetmail(PacketTally& tally, const std::string& packetName,
                                const std::string& identifier);

}  // namespace vorkel::exporting
