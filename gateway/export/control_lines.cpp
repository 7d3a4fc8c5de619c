// Removing control lines in one forward pass each, compacting the text in place.
#include "gateway/export/control_lines.h"

#include <algorithm>
#include <string_view>

#include "gateway/export/text_trim.h"

namespace vorkel::exporting {

namespace {

constexpr std::string_view kRoutingLine = "\x01Via";
constexpr int kMaxRoutingLines = 50;
constexpr std::size_t kControlHead = 99;

}  // namespace

void RemoveRoutingLines(std::string& text) {
  if (text.find(kRoutingLine) == std::string::npos) return;
  text += '\r';  // the last line ends like every other
  std::size_t write = 0;
  int removed = 0;
  for (std::size_t read = 0; read < text.size();) {
    text[write++] = text[read++];
    // The kept text's end is compared, so that a line joined by a removal is seen too.
    if (removed < kMaxRoutingLines && write >= kRoutingLine.size() &&
        std::string_view(text.data() + write - kRoutingLine.size(), kRoutingLine.size()) ==
            kRoutingLine) {
      write -= kRoutingLine.size();
      read = text.find('\r', read) + 1;
      ++removed;
    }
  }
  text.resize(write);
  TrimMessageText(text);
}

void RemoveHeadControlLines(std::string& text) {
  // The text is text[0, kept) followed by text[read, end): the kept head holds no
  // character 1 and is shorter than the head that is searched.
  std::size_t kept = 0;
  std::size_t read = 0;
  bool removed = false;
  while (kept < kControlHead) {
    const std::size_t limit = std::min(text.size(), read + (kControlHead - kept));
    const std::size_t found = std::string_view(text).substr(read, limit - read).find('\x01');
    if (found == std::string_view::npos) break;
    const std::size_t mark = read + found;
    if (kept == 0) {
      while (IsLeadingJunk(text[read])) ++read;  // the trim after a removal
    }
    std::copy(text.begin() + read, text.begin() + mark, text.begin() + kept);
    kept += mark - read;
    const std::size_t lineEnd = text.find('\r', mark);
    read = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
    if (kept == 0) {
      while (read < text.size() && IsLeadingJunk(text[read])) ++read;
    }
    removed = true;
  }
  if (!removed) return;
  std::copy(text.begin() + read, text.end(), text.begin() + kept);
  text.resize(kept + (text.size() - read));
  TrimMessageText(text);
}

std::string_view ControlLineValue(std::string_view text, std::string_view mark) {
  const std::size_t at = text.find(mark);
  if (at == std::string_view::npos) return {};
  const std::string_view value = text.substr(at + mark.size());
  return value.substr(0, value.find_first_of("\r\n"));
}

}  // namespace vorkel::exporting
