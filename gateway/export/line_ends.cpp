// Converting line ends in place.
#include "gateway/export/line_ends.h"

#include <algorithm>

namespace vorkel::exporting {

// Moves each run between CRs down over the bytes already dropped; write never passes read, so the
// forward copy overwrites only text that was consumed.
void ConvertLineEnds(std::string& text) {
  std::size_t write = 0;
  std::size_t read = 0;
  while (read < text.size()) {
    std::size_t cr = text.find('\r', read);
    if (cr == std::string::npos) cr = text.size();
    if (write != read) std::copy(text.begin() + read, text.begin() + cr, text.begin() + write);
    write += cr - read;
    read = cr + 1;
    if (cr == text.size()) break;
    // Left unread, the LF moves down with the next run.
    if (read < text.size() && text[read] == '\n') continue;  // the LF ends the line
    text[write++] = '\n';
  }
  text.resize(write);
}

}  // namespace vorkel::exporting
