// The text screen as lines of UTF-8 text with ANSI colour codes, to leave in a terminal.
#pragma once
#include <string>

#include "platform/text_screen.h"

namespace vorkel::platform {

/// One line per row, each ending with a colour reset and "\n"; blanks in light grey on black
/// at the end of a row are left out.
std::string FrameAsAnsi(const TextScreen& screen);

/// The curses/ANSI colour number of a PC colour 0-7 (PC 1 blue is ANSI 4, PC 4 red is 1).
int AnsiColour(int pcColour);

/// c as UTF-8, appended to text.
void AppendUtf8(std::string& text, char32_t c);

}  // namespace vorkel::platform
