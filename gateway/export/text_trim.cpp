// Trimming a message text at both ends in one erase.
#include "gateway/export/text_trim.h"

namespace vorkel::exporting {

namespace {

constexpr bool IsTrailingJunk(char c) { return IsLeadingJunk(c) || c == ' '; }

}  // namespace

void TrimMessageText(std::string& text) {
  std::size_t end = text.size();
  while (end > 0 && IsTrailingJunk(text[end - 1])) --end;
  std::size_t begin = 0;
  while (begin < end && IsLeadingJunk(text[begin])) ++begin;
  text.resize(end);
  if (begin > 0) text.erase(0, begin);
}

}  // namespace vorkel::exporting
