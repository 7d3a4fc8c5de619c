// Removing closing lines from the end of a text, looking only at its last line each time.
#include "gateway/export/closing_lines.h"

#include <string_view>

#include "gateway/export/text_trim.h"

namespace vorkel::exporting {

namespace {

bool IsClosingLine(std::string_view line) {
  return line.starts_with("--- ") || line.starts_with("___ Blue ") || line.starts_with("->MegaM");
}

}  // namespace

void RemoveClosingLines(std::string& text) {
  for (;;) {
    TrimMessageText(text);
    const std::size_t lineEnd = text.find_last_of("\r\n");
    if (lineEnd == std::string::npos) return;
    if (!IsClosingLine(std::string_view(text).substr(lineEnd + 1))) return;
    text.resize(lineEnd);
  }
}

}  // namespace vorkel::exporting
