// Reading the number a header value begins with.
#include "gateway/import/leading_number.h"

namespace vorkel::importing {

namespace {

// Nine digits reach at most 999,999,999, which fits even a 32-bit long.
constexpr int kMaxDigits = 9;

}  // namespace

long LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  // Takes one sign at most; a sign with no digit after it yields 0.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long value = 0;
  for (int digits = 0; i < text.size() && digits < kMaxDigits; ++i, ++digits) {
    // Stops at the first other character: "-12 lines" gives -12.
    if (text[i] < '0' || text[i] > '9') break;
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace vorkel::importing
