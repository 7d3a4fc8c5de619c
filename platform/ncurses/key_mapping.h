// Terminal keys to the PC key codes of keyboard.h, as pure functions (tested without a terminal).
#pragma once
#include <string_view>

namespace vorkel::platform {

/// A function key as curses names it (keyname(): "KEY_F(1)", "KEY_UP", "KEY_BTAB", "kLFT5");
/// 0 for keys the programs do not use.
int PcKeyFromCursesName(std::string_view name);

/// A sequence that begins with Escape and that curses left undecoded: Escape alone, Escape and
/// a digit (Alt+digit), or a terminal's escape sequence ("\x1b[1;5D" Ctrl-Left); 0 when unknown.
int PcKeyFromSequence(std::string_view bytes);

/// A typed character: its code page 437 code (Enter as 13, Backspace as 8); 0 when the
/// character has none.
int PcKeyFromCharacter(char32_t c);

/// True when an escape sequence read so far is complete (so reading stops there).
bool SequenceComplete(std::string_view bytes);

}  // namespace vorkel::platform
