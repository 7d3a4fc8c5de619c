// Replacing unprintable characters through 256-entry tables, in place where lengths allow.
#include "gateway/export/strip_high.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace vorkel::exporting {

namespace {

// Code page 437 from 128 on.  Box and shading characters and 141 keep the substitutes the
// gateway always gave them; letters lose their accents rather than their top bit, which
// would have turned them into control characters and punctuation.
constexpr std::array<std::string_view, 128> kHigh{
    /* 128 */ "C", "u",  "e",  "a",   "a",   "a",  "a",  "c",
    "e",           "e",  "e",  "i",   "i",   "\n", "A",  "A",
    /* 144 */ "E", "ae", "AE", "o",   "o",   "o",  "u",  "u",
    "y",           "O",  "U",  "c",   "L",   "Y",  "P",  "f",
    /* 160 */ "a", "i",  "o",  "u",   "n",   "N",  "a",  "o",
    "?",           "-",  "-",  "1/2", "1/4", "!",  "<<", ">>",
    /* 176 */ "*", "*",  "*",  "|",   "+",   "+",  "+",  "+",
    "+",           "+",  "|",  "+",   "+",   "+",  "+",  "+",
    /* 192 */ "+", "+",  "+",  "+",   "-",   "+",  "+",  "+",
    "+",           "+",  "+",  "+",   "+",   "-",  "+",  "+",
    /* 208 */ "+", "+",  "+",  "+",   "+",   "+",  "+",  "+",
    "+",           "+",  "+",  "#",   "#",   "#",  "#",  "#",
    /* 224 */ "a", "ss", "G",  "p",   "S",   "s",  "u",  "t",
    "F",           "O",  "O",  "d",   "oo",  "f",  "e",  "n",
    /* 240 */ "=", "+-", ">=", "<=",  "(",   ")",  "/",  "~",
    "d",           "*",  ".",  "v",   "n",   "2",  "#",  " ",
};

constexpr bool EveryCodeHasASubstitute() {
  for (const std::string_view plain : kHigh) {
    if (plain.empty()) return false;
  }
  return true;
}
static_assert(EveryCodeHasASubstitute());

constexpr std::array<char, 128> kAscii = [] {
  std::array<char, 128> ascii{};
  for (int code = 0; code < 128; ++code) ascii[code] = static_cast<char>(code);
  return ascii;
}();

constexpr bool IsUnprintableControl(int code) {
  return code < 32 && code != '\t' && code != '\n' && code != '\r';
}

// Entry 0 marks a substitute of more than one character (no character ever becomes NUL).
using ByteTable = std::array<char, 256>;

constexpr ByteTable MakeByteTable(bool stripHigh) {
  ByteTable table{};
  for (int code = 0; code < 256; ++code) {
    char byte = static_cast<char>(code);
    if (IsUnprintableControl(code)) byte = '*';
    if (stripHigh && code >= 128) {
      const std::string_view plain = kHigh[code - 128];
      byte = plain.size() == 1 ? plain[0] : '\0';
    }
    table[code] = byte;
  }
  return table;
}

constexpr ByteTable kKeepHigh = MakeByteTable(false);
constexpr ByteTable kStripHigh = MakeByteTable(true);

// Eight characters from 32 to 127 at once: none of them changes, in either table.
bool IsPlainBlock(const char* bytes) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  constexpr std::uint64_t kBlanks = 0x2020202020202020;
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  const std::uint64_t belowBlank = (word - kBlanks) & ~word & kHighBits;
  return ((word & kHighBits) | belowBlank) == 0;
}

// After the first pass only the characters with longer substitutes are still above 127.
void ExpandLongSubstitutes(std::string& text) {
  std::string expanded;
  expanded.reserve(text.size() + text.size() / 8 + 2);
  std::size_t copied = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    if (code < 128) continue;
    expanded.append(text, copied, i - copied);
    expanded += HighSubstitute(code);
    copied = i + 1;
  }
  expanded.append(text, copied);
  text.swap(expanded);
}

}  // namespace

std::string_view HighSubstitute(unsigned char code) {
  if (code < 128) return std::string_view(kAscii.data() + code, 1);
  return kHigh[code - 128];
}

void ReplaceUnprintable(std::string& text, bool stripHigh) {
  const ByteTable& table = stripHigh ? kStripHigh : kKeepHigh;
  bool longSubstitutes = false;
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size;) {
    if (i + 8 <= size && IsPlainBlock(text.data() + i)) {
      i += 8;
      continue;
    }
    const std::size_t blockEnd = std::min(size, i + 8);
    for (; i < blockEnd; ++i) {
      const char byte = table[static_cast<unsigned char>(text[i])];
      longSubstitutes |= byte == '\0';
      text[i] = byte == '\0' ? text[i] : byte;
    }
  }
  if (longSubstitutes) ExpandLongSubstitutes(text);
}

}  // namespace vorkel::exporting
