// The terminal keyboard through ncurses.
#include "platform/ncurses/curses_keyboard.h"

#include <curses.h>

#include <string>

#include "platform/ncurses/key_mapping.h"

namespace vorkel::platform {

namespace {
constexpr std::size_t kLongestSequence = 8;

// The rest of an escape sequence curses did not decode: what is already waiting.
std::string ReadSequence() {
  std::string bytes = "\x1b";
  wint_t c = 0;
  while (bytes.size() < kLongestSequence && !SequenceComplete(bytes) && get_wch(&c) == OK &&
         c < 0x80)
    bytes += static_cast<char>(c);
  return bytes;
}
}  // namespace

int CursesKeyboard::ReadKey() {
  wint_t c = 0;
  int kind = get_wch(&c);
  if (kind == ERR) return key::kNone;
  if (kind == KEY_CODE_YES) {
    const char* name = keyname(static_cast<int>(c));
    return name == nullptr ? key::kNone : PcKeyFromCursesName(name);
  }
  if (c == 0x1b) return PcKeyFromSequence(ReadSequence());
  return PcKeyFromCharacter(static_cast<char32_t>(c));
}

}  // namespace vorkel::platform
