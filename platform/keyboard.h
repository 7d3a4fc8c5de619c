// Non-blocking keyboard with the PC key codes.
#pragma once

namespace vorkel::platform {

/// Key codes: 0 no key; 1-254 a character by its code (27 Escape, 13 Enter, 8 Backspace,
/// 9 Tab); a special key is 255 plus its scan code (F1 314 ... F10 323, Home 326, Up 327,
/// PgUp 328, Left 330, Right 332, End 334, Down 335, PgDn 336, Ins 337, Del 338,
/// Shift-Tab 270, Ctrl-Left 370, Ctrl-Right 371, Alt+digit 375-384 for Alt-1 ... Alt-0).
namespace key {
constexpr int kNone = 0;
constexpr int kEscape = 27;
constexpr int kEnter = 13;
constexpr int kSpecial = 255;
}  // namespace key

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  /// One key from the buffer, or key::kNone at once when none is waiting.
  virtual int ReadKey() = 0;
  virtual bool CtrlDown() const { return false; }
  virtual bool AltDown() const { return false; }
};

}  // namespace vorkel::platform
