// Reading keys with their letter and digit values.
#include "utility/key_reading.h"

#include "common/support/console.h"
#include "platform/abort_request.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "utility/utility_state.h"

namespace vorkel::utility {

namespace {

constexpr double kKeyPollSeconds = 0.02;
constexpr int kLongestCode = 3;

int DigitOfAltKey(int code) {
  if (code == platform::key::kAlt0) return 0;
  if (code >= platform::key::kAlt1 && code <= platform::key::kAlt9)
    return code - platform::key::kAlt1 + 1;
  return -1;
}

bool IsTypedControl(int code) {
  using namespace platform::key;
  return code > 0 && code < 32 && code != kBackspace && code != kTab && code != 10 &&
         code != kEnter && code != kEscape;
}

// The character a finished code entry gives: nothing for 0 and codes past 254.
KeyPress FinishCode() {
  const int value = Utility.Code.value;
  Utility.Code = {};
  return value >= 1 && value <= 254 ? MakeKeyPress(value) : KeyPress{};
}

int NextRawKey() {
  if (Utility.HeldBackKey != 0) {
    int code = Utility.HeldBackKey;
    Utility.HeldBackKey = 0;
    return code;
  }
  return platform::Use().keyboard->ReadKey();
}

}  // namespace

KeyPress MakeKeyPress(int code, bool controlHeld) {
  KeyPress press;
  press.code = code;
  press.letter = code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
  press.digit = code >= '0' && code <= '9' ? code - '0' : -1;
  press.controlHeld = controlHeld;
  return press;
}

KeyPress ReadKey() {
  const platform::Keyboard& keyboard = *platform::Use().keyboard;
  for (;;) {
    const int code = NextRawKey();
    if (code == platform::key::kNone) return {};
    CodeEntry& entry = Utility.Code;
    const int altDigit = DigitOfAltKey(code);
    if (entry.active) {
      const int digit = entry.byAlt ? altDigit : (code >= '0' && code <= '9' ? code - '0' : -1);
      if (digit >= 0) {
        entry.value = entry.value * 10 + digit;
        if (++entry.digits == kLongestCode) return FinishCode();
        continue;
      }
      // Any other key ends the code and is read next; with no digit before it, it is read now.
      if (entry.digits > 0) {
        Utility.HeldBackKey = code;
        return FinishCode();
      }
      entry = {};
    }
    if (code == kCodeEntryKey) {
      entry = {true, false, 0, 0};
      continue;
    }
    if (altDigit >= 0) {
      entry = {true, true, 1, altDigit};
      continue;
    }
    const bool held = code < 32 && (keyboard.CtrlDown() || keyboard.AltDown());
    return MakeKeyPress(code, held || IsTypedControl(code));
  }
}

KeyPress WaitForKey(const std::function<void()>& whileWaiting) {
  const platform::Services& services = platform::Use();
  for (;;) {
    // Every wait from then on: each section ends as Esc ends it, down to the program's end.
    if (platform::AbortRequested()) return MakeKeyPress(platform::key::kEscape);
    KeyPress press = ReadKey();
    if (press.code != 0) return press;
    if (whileWaiting) whileWaiting();
    support::RefreshScreen();
    services.clock->Sleep(kKeyPollSeconds);
  }
}

void DiscardKeys() {
  Utility.Code = {};
  Utility.HeldBackKey = 0;
  while (platform::Use().keyboard->ReadKey() != platform::key::kNone) {
  }
}

}  // namespace vorkel::utility
