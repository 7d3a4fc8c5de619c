// MsgHeader: the 190-byte header of stored messages and, in memory, of packed messages.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/fidonet/fixed_field.h"  // FieldText, FieldBytes, SetField for the text fields

namespace vorkel::fidonet {

inline constexpr std::size_t kMsgHeaderSize = 190;
/// Where the attribute word lies in the header (the 12th of the words from offset 164): a
/// stored message is marked by rewriting these two bytes in place.
inline constexpr std::size_t kMsgAttributeOffset = 164 + 2 * 11;
/// The most characters a name or the subject holds, so that its field keeps a NUL.
inline constexpr std::size_t kNameChars = 35;
inline constexpr std::size_t kSubjectChars = 71;

/// Text fields hold their bytes exactly as in the file (NUL-padded); numbers are the 16-bit
/// values (0..65535 after decoding; encoding keeps the low 16 bits).
struct MsgHeader {
  std::array<char, 36> fromName{};
  std::array<char, 36> toName{};
  std::array<char, 72> subject{};
  std::array<char, 20> dateTime{};
  int timesRead = 0;
  int destNode = 0;
  int origNode = 0;
  int cost = 0;
  int origNet = 0;
  int destNet = 0;
  int destZone = 0;
  int origZone = 0;
  int destPoint = 0;
  int origPoint = 0;
  int replyTo = 0;
  int attribute = 0;
  int nextReply = 0;
};

/// The 190 bytes at their offsets (from 0, to 36, subject 72, date 144, then the 13 words
/// from 164 on), little-endian.
std::array<unsigned char, kMsgHeaderSize> EncodeMsgHeader(const MsgHeader& header);

/// The header held by bytes[0..size); bytes beyond size read as 0.
MsgHeader DecodeMsgHeader(const unsigned char* bytes, std::size_t size);

/// Entry i (1..16) is 1 when bit i - 1 of word is set, else 0; entry 0 is 0.
std::array<int, 17> AttributeFlags(std::uint16_t word);

}  // namespace vorkel::fidonet
