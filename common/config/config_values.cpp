// Readers for the number and attribute-word kinds of configuration values.
#include "common/config/config_values.h"

#include <array>
#include <charconv>
#include <cmath>

namespace vorkel::config {

namespace {

struct AttributeName {
  std::string_view name;
  std::uint16_t value;
};

// Each name has a bit of its own, so a sum of different names equals their bitwise OR, and all
// sixteen together give 65535.
constexpr std::array<AttributeName, 16> kAttributeNames{{
    {"Pvt", 1},
    {"Csh", 2},
    {"Rec", 4},
    {"Snt", 8},
    {"Att", 16},
    {"Trs", 32},
    {"Orp", 64},
    {"K/S", 128},
    {"Lcl", 256},
    {"Hld", 512},
    {"Nop", 1024},
    {"Req", 2048},
    {"RRR", 4096},
    {"Rct", 8192},
    {"Aud", 16384},
    {"Upd", 32768},
}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

std::uint16_t AttributeValue(std::string_view name) {
  for (const AttributeName& attribute : kAttributeNames)
    if (attribute.name == name) return attribute.value;
  return 0;
}

// Where the leading number of a value lies: its digits from start (whole part to wholeEnd,
// with the fraction to end).
struct NumberSpan {
  bool negative = false;
  bool anyDigit = false;
  std::size_t start = 0, wholeEnd = 0, end = 0;
};

// Marks where the number lies without converting it: "-12.5x" gives negative, start 1, wholeEnd 3
// and end 5.
NumberSpan FindLeadingNumber(std::string_view text) {
  NumberSpan span;
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  // The sign is stepped over before start is set, because from_chars accepts no "+"; a minus is
  // applied to the magnitude later.
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) span.negative = text[at++] == '-';
  span.start = at;
  span.wholeEnd = SkipDigits(text, at);
  span.end = span.wholeEnd;
  span.anyDigit = span.end > span.start;
  if (span.end < text.size() && text[span.end] == '.') {
    std::size_t fractionEnd = SkipDigits(text, span.end + 1);
    // One digit on either side of the point is enough: ".5" and "5." are numbers, "." is not.
    span.anyDigit = span.anyDigit || fractionEnd > span.end + 1;
    span.end = fractionEnd;
  }
  return span;
}

}  // namespace

bool HoldsNoNumber(std::string_view text) {
  // Empty or blank text returns false here, although ReadConfigNumber gives 0 for it as well.
  return text.find_first_not_of(" \t") != std::string_view::npos &&
         !FindLeadingNumber(text).anyDigit;
}

int ReadConfigNumber(std::string_view text) {
  const NumberSpan span = FindLeadingNumber(text);
  if (!span.anyDigit) return 0;
  const bool negative = span.negative;
  const std::size_t start = span.start, wholeEnd = span.wholeEnd, end = span.end;

  double magnitude = 0.0;
  std::from_chars_result read =
      std::from_chars(text.data() + start, text.data() + end, magnitude, std::chars_format::fixed);
  if (read.ec == std::errc::result_out_of_range) {
    // Overflow (a non-zero whole part) clamps like any large value; underflow is 0.
    bool wholeNonZero =
        text.substr(start, wholeEnd - start).find_first_not_of('0') != std::string_view::npos;
    // On this error from_chars leaves magnitude as it was, so a value is chosen here; one above
    // the limit is enough for the clamp below.
    magnitude = wholeNonZero ? kLargestNumber + 1.0 : 0.0;
  }
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  double rounded = std::nearbyint(negative ? -magnitude : magnitude);
  // Clamping comes before the cast, since converting a double outside the range of int is
  // undefined.
  if (rounded < kSmallestNumber) return kSmallestNumber;
  if (rounded > kLargestNumber) return kLargestNumber;
  return static_cast<int>(rounded);
}

std::uint16_t ReadAttributeWord(std::string_view text) {
  std::uint16_t word = 0;
  while (true) {
    std::size_t blank = text.find(' ');
    // Without a further blank, substr takes the rest, so the last name counts too. "Pvt Csh" gives
    // 1 + 2 = 3, while "Pvt Pvt" gives 2, the value of Csh.
    word = static_cast<std::uint16_t>(word + AttributeValue(text.substr(0, blank)));
    if (blank == std::string_view::npos) break;
    text.remove_prefix(blank + 1);
  }
  return word;
}

}  // namespace vorkel::config
