// Reading keys with their letter and digit values, and characters typed by their codes.
#pragma once
#include <functional>

namespace vorkel::utility {

struct KeyPress {
  int code = 0;    // the key code of platform/keyboard.h; 0 when no key was waiting
  int letter = 0;  // characters above code 26 upper-cased; other codes and special keys as code
  int digit = -1;  // 0-9 for the digit characters, else -1
  /// A control code (below 32) typed with Ctrl or Alt held down.  A terminal reports no Ctrl
  /// key, so a control code other than Backspace, Tab, line feed, Enter and Esc that arrives
  /// as typed counts as typed with Ctrl; one entered by its code does not.
  bool controlHeld = false;
};

/// Ctrl-V, the prefix of a character typed by its code (a terminal cannot send Alt with the
/// keypad digits).
inline constexpr int kCodeEntryKey = 22;

/// The key for code, with its letter and digit values.
KeyPress MakeKeyPress(int code, bool controlHeld = false);

/// Returns at once: the next key, or code 0 when none is waiting.  A character can be typed
/// by its decimal code: Ctrl-V followed by up to three digits, or up to three Alt+digit
/// keys; the third digit, or a key that is not such a digit, ends it (that key is then
/// read next).  Codes 1 to 254 become that character; 0 and higher codes give nothing.
KeyPress ReadKey();

/// Waits for a key, sleeping between looks and keeping the display up to date (a resized
/// terminal is redrawn).  Once a termination signal (SIGTERM, SIGHUP, SIGINT) has come, every
/// wait reads Esc, so each section ends the way Esc ends it and the program ends.  whileWaiting
/// runs between looks (the clock).
KeyPress WaitForKey(const std::function<void()>& whileWaiting = {});

/// Drops every key already waiting, and a code entry begun.
void DiscardKeys();

}  // namespace vorkel::utility
