// The netmail road for a message read from a packet, after the checks every message passes.
#pragma once
#include <string>

#include "gateway/export/message_step.h"

namespace vorkel::exporting {

/// A netmail message of packet packetName (its ordinal tally.read) that was neither blocked
/// nor a duplicate; its address lines are taken (TakeAddressLines), identifier is its export
/// identifier, not yet recorded, and msgId its MSGID value (empty: none).  In order:
/// - to a local-action name (IsLocalActionName): not exported; a problem keeps the packet
///   for the sysop, logged as packetName + "  Addressed for local action";
/// - an LF ends the text, address lines are taken again, sender and reply mapped, an empty
///   organisation becomes OriginText;
/// - a sender of another zone gets the zone notice, a recipient without a plain mailbox
///   (MayExportTo) the no-address notice; each counts a problem and is logged;
/// - otherwise the mail job (ExportCurrentNetmail), logged as packetName +
///   " E-Mail sent to Internet as: " + its data file, counted passed.
/// kFailed when the mail job or a notice could not be written: nothing of it stays, the
/// identifier is not recorded, and the packet must stay for the next run.
StepResult ForwardPacketNetmail(PacketTally& tally, const std::string& packetName,
                                const std::string& identifier, const std::string& msgId);

}  // namespace vorkel::exporting
