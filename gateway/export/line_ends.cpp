// Converting line ends in place.
#include "gateway/export/line_ends.h"

namespace vorkel::exporting {

void ConvertLineEnds(std::string& text) {
  std::size_t write = 0;
  for (std::size_t read = 0; read < text.size(); ++read) {
    char c = text[read];
    if (c == '\r') {
      if (read + 1 < text.size() && text[read + 1] == '\n') continue;
      c = '\n';
    }
    text[write++] = c;
  }
  text.resize(write);
}

}  // namespace vorkel::exporting
