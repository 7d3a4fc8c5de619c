// Non-blocking keyboard with the PC key codes.
#pragma once

namespace vorkel::platform {

/// Key codes: 0 no key; 1-254 a character by its code; a special key is kSpecial plus its
/// PC scan code.
namespace key {
constexpr int kNone = 0;
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kSpecial = 255;

constexpr int kShiftTab = kSpecial + 15;
constexpr int kF1 = kSpecial + 59;
constexpr int kF2 = kSpecial + 60;
constexpr int kF3 = kSpecial + 61;
constexpr int kF4 = kSpecial + 62;
constexpr int kF5 = kSpecial + 63;
constexpr int kF6 = kSpecial + 64;
constexpr int kF7 = kSpecial + 65;
constexpr int kF8 = kSpecial + 66;
constexpr int kF9 = kSpecial + 67;
constexpr int kF10 = kSpecial + 68;
constexpr int kHome = kSpecial + 71;
constexpr int kUp = kSpecial + 72;
constexpr int kPgUp = kSpecial + 73;
constexpr int kLeft = kSpecial + 75;
constexpr int kRight = kSpecial + 77;
constexpr int kEnd = kSpecial + 79;
constexpr int kDown = kSpecial + 80;
constexpr int kPgDn = kSpecial + 81;
constexpr int kIns = kSpecial + 82;
constexpr int kDel = kSpecial + 83;
constexpr int kCtrlLeft = kSpecial + 115;
constexpr int kCtrlRight = kSpecial + 116;
constexpr int kCtrlEnd = kSpecial + 117;
constexpr int kCtrlHome = kSpecial + 119;
// Alt and a digit of the top row, the way characters are entered by their codes.
constexpr int kAlt1 = kSpecial + 120;
constexpr int kAlt2 = kSpecial + 121;
constexpr int kAlt3 = kSpecial + 122;
constexpr int kAlt4 = kSpecial + 123;
constexpr int kAlt5 = kSpecial + 124;
constexpr int kAlt6 = kSpecial + 125;
constexpr int kAlt7 = kSpecial + 126;
constexpr int kAlt8 = kSpecial + 127;
constexpr int kAlt9 = kSpecial + 128;
constexpr int kAlt0 = kSpecial + 129;  // the 0 key is the last of the row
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
