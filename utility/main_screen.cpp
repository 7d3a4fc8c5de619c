// The main screen every section draws on.
#include "utility/main_screen.h"

#include <cmath>

#include "common/support/console.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "utility/screen_template.h"
#include "utility/utility_state.h"

namespace vorkel::utility {

namespace {

// Paints the screen that the sections share and keeps its clock running. DrawMainScreen lays down
// the template and prints the highlighted words over it, most of them at the columns held in the
// Placed tables. It also resets Utility.LastClockSecond, which makes the next WaitForKeyWithClock
// print the time again over the fresh template.
struct Placed {
  int column;
  const char* text;
};

constexpr Placed kKeyNames[] = {{6, "F1"},  {15, "F2"}, {25, "F3"}, {36, "F4"},
                                {49, "F5"}, {61, "F6"}, {72, "Esc"}};

// The section of F2 to F6, in key order.
constexpr Placed kSectionNames[] = {
    {12, "Internet"}, {23, "Network"}, {33, "Newsgroups"}, {46, "Blocking"}, {57, "Sequence Nr"}};

void ShowClock() {
  platform::Clock& clock = *platform::Use().clock;
  const double second = std::floor(clock.SecondsSinceMidnight());
  // Tests for a change, not for a later time, so the step from 86399 to 0 at midnight is shown
  // too.
  if (second == Utility.LastClockSecond) return;
  Utility.LastClockSecond = second;
  support::SavedCursor saved;
  support::PrintAt(kClockRow, kClockColumn, clock.Time(), support::kColourHighlight);
}

}  // namespace

void DrawMainScreen(int sectionKey) {
  for (int line = 1; line <= kTemplateLast; ++line)
    support::PrintAt(line, 1, TemplateLine(line), support::kColourMenu);
  support::PrintAt(kTitleLine, 6, Utility.TitleDate, support::kColourHighlight);
  support::PrintAt(kTitleLine, 26, kTitle, support::kColourHighlight);
  for (const Placed& name : kKeyNames)
    support::PrintAt(kKeyLine, name.column, name.text, support::kColourHighlight);
  if (sectionKey >= platform::key::kF2 && sectionKey <= platform::key::kF6) {
    // The table starts at F2, so F4 gives index 2, Newsgroups; this relies on F2 to F6 having
    // consecutive codes.
    const Placed& name = kSectionNames[sectionKey - platform::key::kF2];
    support::PrintAt(kKeyNamesLine, name.column, name.text, support::kColourWindowText);
  }
  // The clock shows again at the next wait.
  Utility.LastClockSecond = -1;
}

void DrawKeyNamesLine() {
  support::SavedCursor saved;
  support::PrintAt(kKeyNamesLine, 1, TemplateLine(kKeyNamesLine), support::kColourMenu);
}

KeyPress WaitForKeyWithClock() {
  // WaitForKey calls back only after a look that found no key, so without this call a key already
  // waiting would leave the clock undrawn.
  ShowClock();
  return WaitForKey(ShowClock);
}

}  // namespace vorkel::utility
