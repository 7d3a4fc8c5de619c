// Code page 437 as Unicode characters, both ways.
#include "platform/ncurses/cp437.h"

namespace vorkel::platform {

int Cp437FromUnicode(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
  // Typed control characters keep their codes (Enter, Tab, Backspace, Ctrl-letters).
  if (c < 0x20 || c == 0x7F) return static_cast<int>(c);
  for (int code = 0x80; code < 256; ++code)
    if (kCp437ToUnicode[static_cast<std::size_t>(code)] == c) return code;
  for (int code = 1; code < 0x20; ++code)
    if (kCp437ToUnicode[static_cast<std::size_t>(code)] == c) return code;
  return 0;
}

}  // namespace vorkel::platform
