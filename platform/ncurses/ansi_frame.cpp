// The text screen as lines of UTF-8 text with ANSI colour codes.
#include "platform/ncurses/ansi_frame.h"

#include <fmt/format.h>

#include "platform/ncurses/cp437.h"

namespace vorkel::platform {

// Turns the character grid into text a terminal can show, row by row. For each row it drops the
// blank tail, writes a colour code wherever the attribute changes, and converts each character to
// Unicode and then to UTF-8. The PC and ANSI palettes swap the red and blue bits, so PC 1 becomes
// ANSI 4.
int AnsiColour(int pcColour) {
  constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[pcColour & 7];
}

void AppendUtf8(std::string& text, char32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Three bytes at most, so c must be below 0x10000; U+2588 becomes E2 96 88.
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string FrameAsAnsi(const TextScreen& screen) {
  constexpr Cell kBlank{};
  std::string text;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    int last = TextScreen::kCols;
    while (last > 0 && screen.At(row, last) == kBlank) --last;
    int attr = -1;
    for (int col = 1; col <= last; ++col) {
      const Cell& cell = screen.At(row, col);
      if (cell.attr != attr) {
        attr = cell.attr;
        int fg = attr & 15;
        // Attribute 0x1E gives 0;93;44. The leading 0 clears a blink left by the previous run.
        text += fmt::format("\x1b[0;{}{};4{}{}m", fg >= 8 ? 9 : 3, AnsiColour(fg),
                            AnsiColour(attr >> 4), attr & 0x80 ? ";5" : "");
      }
      AppendUtf8(text, kCp437ToUnicode[cell.ch]);
    }
    text += "\x1b[0m\n";
  }
  return text;
}

}  // namespace vorkel::platform
