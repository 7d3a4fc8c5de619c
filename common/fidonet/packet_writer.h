// The import run's packet: its header, one packed message per echomail part, the end marker.
#pragma once
#include <string>

#include "common/fidonet/packet_format.h"

namespace vorkel::fidonet {

/// The header the gateway writes: addresses from Cfg.UucpNode (origin) and Cfg.GateNode
/// (destination) without points, the clock's date and time, baud 9600, type 2, kProductCode,
/// revision 70.96, Cfg.PacketPassword cut to 8, capability word 1 and its copy 256.
PacketHeader MakeImportPacketHeader();

/// The run's packet is built in the work directory Cfg.FidoInDir + kPacketWorkDir, where no
/// mail processor looks, as kWorkPacketName, with the journal kPacketJournalName beside it
/// (the articles complete in it, see safe_files.h); finished, it is named there and then
/// handed on into FidoInDir (bundling.h).
inline constexpr const char* kPacketWorkDir = "VRKBUILD/";
inline constexpr const char* kWorkPacketName = "PACKET.TMP";
inline constexpr const char* kPacketJournalName = "PACKET.JNL";
/// The finished packets' names: eight characters before the dot, as mail processors want.
inline constexpr const char* kPacketPattern = "VRK*.PKT";
inline constexpr int kPacketNumberWidth = 5;

/// Cfg.FidoInDir + kPacketWorkDir, and the work packet's and journal's paths in it.
std::string PacketWorkDir();
std::string WorkPacketPath();
std::string PacketJournalPath();

/// Appends one packed message to the work packet.  The first call of a run (Fido.PacketLength
/// 0) makes the work directory when missing and writes the packet header first.  The fields are
/// given as their header fields' bytes (the whole 20/36/36/72-byte field from MsgHeader,
/// FieldBytes, or just its text):
///  - dateField20: written as exactly 20 bytes, cut at 19 characters, NUL-padded;
///  - toField, fromField (at most 35 characters) and subjectField (at most 71): each written
///    up to its first NUL, then one NUL;
///  - text: the message text WITHOUT its terminating NUL (written up to its first NUL, then
///    one NUL).
/// The whole message goes to the end of the file in one write, with the abort check held;
/// the file stays open between messages (AppendKeepingOpen) until FinishImportPacket.
/// Fido.PacketLength is the length after it.  A write that fails is taken back: the packet
/// is as it was before the message.  Returns the status and sets ErrorStatus.
int AppendPacketMessage(const PackedMessageHeader& header, const std::string& dateField20,
                        const std::string& toField, const std::string& fromField,
                        const std::string& subjectField, const std::string& text);

/// Cuts the work packet back to length (an article's messages taken back; 0: removed) and
/// makes it the run's packet at that length.  Sets ErrorStatus.
int CutPacketBack(std::int64_t length);

/// When the run has a work packet (Fido.PacketLength above 0): appends the end marker (two
/// zero bytes), closes it, makes it durable and renames it in the work directory to the
/// next kPacketPattern name free in FidoInDir, which Fido.CurrentPacketName then holds.
/// Returns true when a packet was finished.  Sets ErrorStatus.
bool FinishImportPacket();

}  // namespace vorkel::fidonet
