// The terminal keyboard through ncurses (started by CursesDisplay), with the PC key codes.
#pragma once
#include "platform/keyboard.h"

namespace vorkel::platform {

/// A terminal does not report Ctrl and Alt on their own: CtrlDown and AltDown stay false;
/// Alt with a digit arrives as Escape and the digit and is read as Alt+digit.
class CursesKeyboard : public Keyboard {
 public:
  int ReadKey() override;
};

}  // namespace vorkel::platform
