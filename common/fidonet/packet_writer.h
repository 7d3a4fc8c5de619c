// The import run's packet: its header, one packed message per echomail part, the end marker.
#pragma once
#include <string>

#include "common/fidonet/packet_format.h"

namespace vorkel::fidonet {

/// The header the gateway writes: addresses from Cfg.UucpNode (origin) and Cfg.GateNode
/// (destination) without points, the clock's date and time, baud 9600, type 2, kProductCode,
/// revision 70.96, Cfg.PacketPassword cut to 8, capability word 1 and its copy 256.
PacketHeader MakeImportPacketHeader();

/// Appends one packed message to the run's packet Cfg.FidoInDir + Fido.CurrentPacketName.
/// The first call of a run names the packet (NextFileName "VRK*.PKT", width 5) and writes the
/// packet header first.  The fields are given as their header fields' bytes (the whole
/// 20/36/36/72-byte field from MsgHeader, FieldBytes, or just its text):
///  - dateField20: written as exactly 20 bytes, cut at 19 characters, NUL-padded;
///  - toField, fromField (at most 35 characters) and subjectField (at most 71): each written
///    up to its first NUL, then one NUL;
///  - text: the message text WITHOUT its terminating NUL (written up to its first NUL, then
///    one NUL).
/// The whole message goes to the end of the file in one write, with the abort check held;
/// the file stays open between messages (AppendKeepingOpen) until FinishImportPacket.
/// Sets ErrorStatus.
void AppendPacketMessage(const PackedMessageHeader& header, const std::string& dateField20,
                         const std::string& toField, const std::string& fromField,
                         const std::string& subjectField, const std::string& text);

/// When the run wrote a packet and it is found in Cfg.FidoInDir, appends the end marker (two
/// zero bytes) and closes it.  Returns true when a packet was finished.  Sets ErrorStatus.
bool FinishImportPacket();

}  // namespace vorkel::fidonet
