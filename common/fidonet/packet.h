// Type 2+ packet files: the 58-byte packet header, packed messages, and the import run's packet.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vorkel::fidonet {

inline constexpr std::size_t kPacketHeaderSize = 58;
inline constexpr std::size_t kPackedMessageHeaderSize = 14;

/// The gateway's product code: low byte at offset 24, high byte at offset 42.
inline constexpr std::uint16_t kProductCode = 0x2E56;

/// Every field of the 58-byte header, as 16-bit values (productData is 32 bits).
struct PacketHeader {
  int origNode = 0;                // 0
  int destNode = 0;                // 2
  int year = 0;                    // 4
  int month = 0;                   // 6, 0 = January
  int day = 0;                     // 8
  int hour = 0;                    // 10
  int minute = 0;                  // 12
  int second = 0;                  // 14
  int baud = 0;                    // 16
  int packetType = 0;              // 18
  int origNet = 0;                 // 20
  int destNet = 0;                 // 22
  int productLow = 0;              // 24, one byte
  int revisionMajor = 0;           // 25, one byte
  std::array<char, 8> password{};  // 26, NUL-padded
  int qOrigZone = 0;               // 34
  int qDestZone = 0;               // 36
  int filler = 0;                  // 38
  int capabilityCopy = 0;          // 40, the capability word byte-swapped
  int productHigh = 0;             // 42, one byte
  int revisionMinor = 0;           // 43, one byte
  int capabilityWord = 0;          // 44
  int origZone = 0;                // 46
  int destZone = 0;                // 48
  int origPoint = 0;               // 50
  int destPoint = 0;               // 52
  std::uint32_t productData = 0;   // 54
};

std::array<unsigned char, kPacketHeaderSize> EncodePacketHeader(const PacketHeader& header);
/// The header held by bytes[0..size); bytes beyond size read as 0.
PacketHeader DecodePacketHeader(const unsigned char* bytes, std::size_t size);

/// The header the gateway writes: addresses from Cfg.UucpNode (origin) and Cfg.GateNode
/// (destination) without points, the clock's date and time, baud 9600, type 2, kProductCode,
/// revision 70.96, Cfg.PacketPassword cut to 8, capability word 1 and its copy 256.
PacketHeader MakeImportPacketHeader();

struct PackedMessageHeader {
  int messageType = 2;  // 0
  int origNode = 0;     // 2
  int destNode = 0;     // 4
  int origNet = 0;      // 6
  int destNet = 0;      // 8
  int attribute = 0;    // 10
  int cost = 0;         // 12
};

std::array<unsigned char, kPackedMessageHeaderSize> EncodePackedMessageHeader(
    const PackedMessageHeader& header);
/// The header held by bytes[0..size); bytes beyond size read as 0.
PackedMessageHeader DecodePackedMessageHeader(const unsigned char* bytes, std::size_t size);

/// Appends one packed message to the run's packet Cfg.FidoInDir + Fido.CurrentPacketName.
/// The first call of a run names the packet (NextFileName "VRK*.PKT", width 4) and writes the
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
