// Type 2+ packet records: the packet header, the packed message header and its strings.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorkel::fidonet {

inline constexpr std::size_t kPacketHeaderSize = 58;
inline constexpr std::size_t kPackedMessageHeaderSize = 14;
/// The date-time string after a packed message header: 19 characters and a NUL.
inline constexpr std::size_t kPacketDateFieldSize = 20;
inline constexpr std::size_t kPacketPasswordSize = 8;
/// Two zero bytes after the last packed message: a message type of 0.
inline constexpr std::size_t kPacketEndMarkerSize = 2;

/// The gateway's product code: its low byte and its high byte have fields of their own.
inline constexpr std::uint16_t kProductCode = 0x2E56;

// Where each field of the packet header lies.  Words are 16 bits, little-endian; the
// product data is 32 bits, its low word first.
inline constexpr std::size_t kPacketOrigNodeOffset = 0;
inline constexpr std::size_t kPacketDestNodeOffset = 2;
inline constexpr std::size_t kPacketYearOffset = 4;
inline constexpr std::size_t kPacketMonthOffset = 6;
inline constexpr std::size_t kPacketDayOffset = 8;
inline constexpr std::size_t kPacketHourOffset = 10;
inline constexpr std::size_t kPacketMinuteOffset = 12;
inline constexpr std::size_t kPacketSecondOffset = 14;
inline constexpr std::size_t kPacketBaudOffset = 16;
inline constexpr std::size_t kPacketTypeOffset = 18;
inline constexpr std::size_t kPacketOrigNetOffset = 20;
inline constexpr std::size_t kPacketDestNetOffset = 22;
inline constexpr std::size_t kPacketProductLowOffset = 24;
inline constexpr std::size_t kPacketRevisionMajorOffset = 25;
inline constexpr std::size_t kPacketPasswordOffset = 26;
inline constexpr std::size_t kPacketQOrigZoneOffset = 34;
inline constexpr std::size_t kPacketQDestZoneOffset = 36;
inline constexpr std::size_t kPacketFillerOffset = 38;
inline constexpr std::size_t kPacketCapabilityCopyOffset = 40;
inline constexpr std::size_t kPacketProductHighOffset = 42;
inline constexpr std::size_t kPacketRevisionMinorOffset = 43;
inline constexpr std::size_t kPacketCapabilityWordOffset = 44;
inline constexpr std::size_t kPacketOrigZoneOffset = 46;
inline constexpr std::size_t kPacketDestZoneOffset = 48;
inline constexpr std::size_t kPacketOrigPointOffset = 50;
inline constexpr std::size_t kPacketDestPointOffset = 52;
inline constexpr std::size_t kPacketProductDataOffset = 54;

// Where each word of the packed message header lies.
inline constexpr std::size_t kPackedTypeOffset = 0;
inline constexpr std::size_t kPackedOrigNodeOffset = 2;
inline constexpr std::size_t kPackedDestNodeOffset = 4;
inline constexpr std::size_t kPackedOrigNetOffset = 6;
inline constexpr std::size_t kPackedDestNetOffset = 8;
inline constexpr std::size_t kPackedAttributeOffset = 10;
inline constexpr std::size_t kPackedCostOffset = 12;

/// Every field of the 58-byte header, as 16-bit values (productData is 32 bits).
struct PacketHeader {
  int origNode = 0;
  int destNode = 0;
  int year = 0;
  int month = 0;  // 0 = January
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int baud = 0;
  int packetType = 0;
  int origNet = 0;
  int destNet = 0;
  int productLow = 0;                                // one byte
  int revisionMajor = 0;                             // one byte
  std::array<char, kPacketPasswordSize> password{};  // NUL-padded
  int qOrigZone = 0;
  int qDestZone = 0;
  int filler = 0;
  int capabilityCopy = 0;  // the capability word byte-swapped
  int productHigh = 0;     // one byte
  int revisionMinor = 0;   // one byte
  int capabilityWord = 0;
  int origZone = 0;
  int destZone = 0;
  int origPoint = 0;
  int destPoint = 0;
  std::uint32_t productData = 0;
};

std::array<unsigned char, kPacketHeaderSize> EncodePacketHeader(const PacketHeader& header);
/// The header held by bytes[0..size); bytes beyond size read as 0.
PacketHeader DecodePacketHeader(const unsigned char* bytes, std::size_t size);

struct PackedMessageHeader {
  int messageType = 2;
  int origNode = 0;
  int destNode = 0;
  int origNet = 0;
  int destNet = 0;
  int attribute = 0;
  int cost = 0;
};

std::array<unsigned char, kPackedMessageHeaderSize> EncodePackedMessageHeader(
    const PackedMessageHeader& header);
/// The header held by bytes[0..size); bytes beyond size read as 0.
PackedMessageHeader DecodePackedMessageHeader(const unsigned char* bytes, std::size_t size);

/// The strings after a packed message header, as views into the bytes they were split from.
struct PacketMessageStrings {
  std::string_view dateTime, toName, fromName, subject, text;
};

/// Splits the bytes of one message after its packed message header (through the NUL that
/// ends its text) at NULs: the date-time, the to name, the from name and the subject, each
/// up to its NUL and not cut; the text is the rest without its final NUL.  Bytes that run
/// out early leave the later strings empty; no NUL is dropped from inside the text.
PacketMessageStrings SplitPacketMessageStrings(std::string_view bytes);

}  // namespace vorkel::fidonet
