// What becomes of a packet (or bundle) in ScratchDir once it is read: deleted, or set aside.
#pragma once
#include <string>

#include "gateway/export/message_step.h"

namespace vorkel::exporting {

/// Moves ScratchDir + name to its name with extension in place of its own (MoveFile) and
/// returns the new name; when that fails, shows and logs the move's message (or the file
/// error) and returns an empty name: the file stays as it was.
std::string SetAsideInScratch(const std::string& name, const std::string& extension);

/// After the packet `name` was read: when it had problems that were not all local-only, it is
/// set aside under tally.rejectionExtension, and PendingLogLine becomes name + " Has problems
/// - Renamed to: " + the new name (the move's message, shown, when it failed); otherwise it
/// is deleted (a failure shown and logged; it is then read again by the next run).
void DisposePacket(const std::string& name, const PacketTally& tally);

}  // namespace vorkel::exporting
