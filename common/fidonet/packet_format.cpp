// Type 2+ packet records byte by byte.
#include "common/fidonet/packet_format.h"

#include <algorithm>
#include <utility>

#include "common/fidonet/fixed_field.h"
#include "common/fidonet/le_bytes.h"
#include "common/text/padded_bytes.h"

namespace vorkel::fidonet {
namespace {

// Turns the packet header and the packed message header into fixed-size byte arrays and back, and
// splits the strings that follow a message header. One table of offsets and member pointers per
// record drives both directions, so encoding and decoding cannot disagree about where a word lies.
// Encoding fills a zeroed array; decoding first pads its input to the full record, so short input
// needs no checks further on. No state is kept between calls.
constexpr std::size_t kWordSize = 2;

// The 16-bit words of the packet header with their offsets (the byte fields, the password
// and the product data are handled apart).
template <typename Header>
auto HeaderWords(Header& h) {
  using Word = std::pair<std::size_t, decltype(&h.origNode)>;
  // The pointers lead into h, so the table must not outlive it. A const header yields pointers to
  // const for encoding, a mutable one yields pointers that decoding writes through.
  return std::array{Word{kPacketOrigNodeOffset, &h.origNode},
                    Word{kPacketDestNodeOffset, &h.destNode},
                    Word{kPacketYearOffset, &h.year},
                    Word{kPacketMonthOffset, &h.month},
                    Word{kPacketDayOffset, &h.day},
                    Word{kPacketHourOffset, &h.hour},
                    Word{kPacketMinuteOffset, &h.minute},
                    Word{kPacketSecondOffset, &h.second},
                    Word{kPacketBaudOffset, &h.baud},
                    Word{kPacketTypeOffset, &h.packetType},
                    Word{kPacketOrigNetOffset, &h.origNet},
                    Word{kPacketDestNetOffset, &h.destNet},
                    Word{kPacketQOrigZoneOffset, &h.qOrigZone},
                    Word{kPacketQDestZoneOffset, &h.qDestZone},
                    Word{kPacketFillerOffset, &h.filler},
                    Word{kPacketCapabilityCopyOffset, &h.capabilityCopy},
                    Word{kPacketCapabilityWordOffset, &h.capabilityWord},
                    Word{kPacketOrigZoneOffset, &h.origZone},
                    Word{kPacketDestZoneOffset, &h.destZone},
                    Word{kPacketOrigPointOffset, &h.origPoint},
                    Word{kPacketDestPointOffset, &h.destPoint}};
}

template <typename Header>
auto PackedWords(Header& h) {
  using Word = std::pair<std::size_t, decltype(&h.messageType)>;
  return std::array{
      Word{kPackedTypeOffset, &h.messageType},  Word{kPackedOrigNodeOffset, &h.origNode},
      Word{kPackedDestNodeOffset, &h.destNode}, Word{kPackedOrigNetOffset, &h.origNet},
      Word{kPackedDestNetOffset, &h.destNet},   Word{kPackedAttributeOffset, &h.attribute},
      Word{kPackedCostOffset, &h.cost}};
}

// Offsets are not checked against N: each must leave room for two bytes. The last packed word, at
// 12, just fits the 14-byte header.
template <typename Words, std::size_t N>
void PutWords(const Words& words, std::array<unsigned char, N>& bytes) {
  for (const auto& [offset, word] : words) PutLe16(bytes.data() + offset, *word);
}

template <typename Words, std::size_t N>
void GetWords(const std::array<unsigned char, N>& bytes, const Words& words) {
  // The const covers the table, not the members its pointers lead to, so those can be assigned.
  for (const auto& [offset, word] : words) *word = GetLe16(bytes.data() + offset);
}

// The next string of the block: up to its NUL, which is passed over.
std::string_view TakeString(std::string_view& rest) {
  // Without a NUL, find gives npos and the minimum makes the whole rest the string.
  const std::size_t end = std::min(rest.find('\0'), rest.size());
  const std::string_view text = rest.substr(0, end);
  // Removing more than rest holds would be undefined, hence the second minimum. "AB\0C" gives "AB"
  // and leaves "C"; "AB" alone leaves nothing.
  rest.remove_prefix(std::min(end + 1, rest.size()));
  return text;
}

}  // namespace

std::array<unsigned char, kPacketHeaderSize> EncodePacketHeader(const PacketHeader& header) {
  std::array<unsigned char, kPacketHeaderSize> bytes{};
  PutWords(HeaderWords(header), bytes);
  // The product code's bytes are not adjacent: 0x2E56 puts 0x56 at offset 24 and 0x2E at 42.
  bytes[kPacketProductLowOffset] = static_cast<unsigned char>(header.productLow);
  bytes[kPacketRevisionMajorOffset] = static_cast<unsigned char>(header.revisionMajor);
  bytes[kPacketProductHighOffset] = static_cast<unsigned char>(header.productHigh);
  bytes[kPacketRevisionMinorOffset] = static_cast<unsigned char>(header.revisionMinor);
  CopyFieldIn(header.password, bytes.data(), kPacketPasswordOffset);
  // Low word first: 0x12345678 puts 0x5678 at offset 54 and 0x1234 at 56.
  PutLe16(bytes.data() + kPacketProductDataOffset, static_cast<int>(header.productData & 0xFFFF));
  PutLe16(bytes.data() + kPacketProductDataOffset + kWordSize,
          static_cast<int>(header.productData >> 16));
  return bytes;
}

PacketHeader DecodePacketHeader(const unsigned char* bytes, std::size_t size) {
  const auto padded = text::Padded<kPacketHeaderSize>(bytes, size);
  PacketHeader header;
  GetWords(padded, HeaderWords(header));
  header.productLow = padded[kPacketProductLowOffset];
  header.revisionMajor = padded[kPacketRevisionMajorOffset];
  header.productHigh = padded[kPacketProductHighOffset];
  header.revisionMinor = padded[kPacketRevisionMinorOffset];
  CopyFieldOut(padded.data(), kPacketPasswordOffset, header.password);
  // The high word is widened to unsigned before the shift, so that a value of 0x8000 or more can
  // reach bit 31 without signed overflow.
  header.productData =
      GetLe16(padded.data() + kPacketProductDataOffset) |
      (static_cast<std::uint32_t>(GetLe16(padded.data() + kPacketProductDataOffset + kWordSize))
       << 16);
  return header;
}

std::array<unsigned char, kPackedMessageHeaderSize> EncodePackedMessageHeader(
    const PackedMessageHeader& header) {
  std::array<unsigned char, kPackedMessageHeaderSize> bytes{};
  PutWords(PackedWords(header), bytes);
  return bytes;
}

PackedMessageHeader DecodePackedMessageHeader(const unsigned char* bytes, std::size_t size) {
  const auto padded = text::Padded<kPackedMessageHeaderSize>(bytes, size);
  PackedMessageHeader header;
  GetWords(padded, PackedWords(header));
  return header;
}

// The views share the caller's memory, so PacketReader::Next copies them out before its window
// changes.
PacketMessageStrings SplitPacketMessageStrings(std::string_view bytes) {
  PacketMessageStrings strings;
  // Each call shortens bytes, so these calls must keep the order in which the strings are stored.
  strings.dateTime = TakeString(bytes);
  strings.toName = TakeString(bytes);
  strings.fromName = TakeString(bytes);
  strings.subject = TakeString(bytes);
  // Just one NUL goes: "Hi\r\0" becomes "Hi\r", and "a\0b\0" keeps its inner one. The empty check
  // comes first because back() needs a character.
  if (!bytes.empty() && bytes.back() == '\0') bytes.remove_suffix(1);
  strings.text = bytes;
  return strings;
}

}  // namespace vorkel::fidonet
