// Encoding and decoding the 190-byte message header.
#include "common/fidonet/msg_header.h"

#include <algorithm>

#include "common/fidonet/le_bytes.h"
#include "common/text/padded_bytes.h"

namespace vorkel::fidonet {
namespace {

constexpr std::size_t kFromOffset = 0;
constexpr std::size_t kToOffset = 36;
constexpr std::size_t kSubjectOffset = 72;
constexpr std::size_t kDateOffset = 144;
constexpr std::size_t kWordsOffset = 164;
// Ties the public offset, 164 + 22 = 186, to kWordsOffset only; attribute must also stay at index
// 11 in WordFields.
static_assert(kMsgAttributeOffset == kWordsOffset + 2 * 11, "the attribute is the 12th word");

// The 13 words from offset 164, in file order.
template <typename Header>
auto WordFields(Header& header) {
  // A const header yields const pointers for encoding, a mutable one yields pointers that decoding
  // writes through, so both directions share one order. The 13 words take 26 bytes and end at 190,
  // the header size.
  return std::array{&header.timesRead, &header.destNode,  &header.origNode, &header.cost,
                    &header.origNet,   &header.destNet,   &header.destZone, &header.origZone,
                    &header.destPoint, &header.origPoint, &header.replyTo,  &header.attribute,
                    &header.nextReply};
}

}  // namespace

std::array<unsigned char, kMsgHeaderSize> EncodeMsgHeader(const MsgHeader& header) {
  std::array<unsigned char, kMsgHeaderSize> bytes{};
  CopyFieldIn(header.fromName, bytes.data(), kFromOffset);
  CopyFieldIn(header.toName, bytes.data(), kToOffset);
  CopyFieldIn(header.subject, bytes.data(), kSubjectOffset);
  CopyFieldIn(header.dateTime, bytes.data(), kDateOffset);
  std::size_t offset = kWordsOffset;
  for (const int* word : WordFields(header)) {
    // Only the low 16 bits are stored, so 65537 would be read back as 1.
    PutLe16(bytes.data() + offset, *word);
    offset += 2;
  }
  return bytes;
}

MsgHeader DecodeMsgHeader(const unsigned char* bytes, std::size_t size) {
  // The zero-filled copy lets each fixed offset below be read even when size is less than 190.
  const auto padded = text::Padded<kMsgHeaderSize>(bytes, size);
  MsgHeader header;
  CopyFieldOut(padded.data(), kFromOffset, header.fromName);
  CopyFieldOut(padded.data(), kToOffset, header.toName);
  CopyFieldOut(padded.data(), kSubjectOffset, header.subject);
  CopyFieldOut(padded.data(), kDateOffset, header.dateTime);
  std::size_t offset = kWordsOffset;
  for (int* word : WordFields(header)) {
    *word = GetLe16(padded.data() + offset);
    offset += 2;
  }
  return header;
}

std::array<int, 17> AttributeFlags(std::uint16_t word) {
  std::array<int, 17> flags{};
  // Entries are numbered from 1: word 5 sets entries 1 and 3, and bit 15 lands in entry 16, which
  // is why there are 17.
  for (int bit = 0; bit < 16; ++bit) flags[bit + 1] = (word >> bit) & 1;
  return flags;
}

}  // namespace vorkel::fidonet
