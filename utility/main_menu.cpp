// The main menu and the dispatch to the sections.
#include "utility/main_menu.h"

#include "common/support/console.h"
#include "common/support/status.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "utility/colours.h"
#include "utility/editor_entries.h"
#include "utility/help_window.h"
#include "utility/main_screen.h"
#include "utility/prompts.h"
#include "utility/utility_state.h"
#include "utility/windows.h"

namespace vorkel::utility {

namespace {

using namespace platform::key;

// Drives the program from one key to the next. RunMainMenu redraws the screen, takes the key in
// hand or asks WaitAtMenuPrompt for one, and stores what OpenSection returns as the next key in
// hand. A list editor can thus pass a key such as F3 straight on to the next section without the
// prompt, while 0 brings the prompt back and Esc ends the loop.
int WaitAtMenuPrompt() {
  support::PrintAt(18, 23, kColourHint, support::kColourPrompt);
  support::PrintAt(20, 25, kMenuPrompt, support::kColourPrompt);
  platform::TextScreen& screen = *platform::Use().screen;
  screen.Locate(20, screen.CursorCol() - 2);
  screen.ShowCursor(true);
  for (;;) {
    const int key = WaitForKeyWithClock().code;
    if (IsMenuKey(key)) return key;
  }
}

}  // namespace

// Esc has to stay in this test: after a termination signal WaitForKey gives nothing else, and the
// prompt loop would never end.
bool IsMenuKey(int key) { return (key >= kF1 && key <= kF6) || key == kShiftTab || key == kEscape; }

int OpenSection(int key) {
  switch (key) {
    case kF1:
      ShowHelp();
      return 0;
    case kF2:
      return EditInternetList();
    case kF3:
      return EditNetworkList();
    case kF4:
      return EditNewsgroupTable();
    case kF5:
      return EditBlockingList();
    case kF6:
      EditSequenceNumber();
      return 0;
    case kShiftTab:
      ColourScreen();
      return 0;
    case kEscape:
      return kEscape;
    default:
      return 0;
  }
}

void RunMainMenu() {
  for (;;) {
    DrawMainScreen(Utility.KeyInHand);
    ClearRowsInSlot(kPromptRow, kLastRow, support::kColourNormal);
    if (!support::Status.StatusMessage.empty()) {
      // Comes after the drawing and clearing above, which would wipe the message.
      MessageLine(kPromptRow, support::Status.StatusMessage, support::kColourError);
      support::Status.StatusMessage.clear();
    }
    if (Utility.KeyInHand == 0) Utility.KeyInHand = WaitAtMenuPrompt();
    Utility.KeyInHand = OpenSection(Utility.KeyInHand);
    if (Utility.KeyInHand == kEscape) return;
  }
}

}  // namespace vorkel::utility
