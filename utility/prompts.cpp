// Prompt line, message line, yes or no, press any key.
#include "utility/prompts.h"

#include <algorithm>

#include "common/support/console.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "utility/key_reading.h"
#include "utility/sounds.h"

namespace vorkel::utility {

namespace {

// Draws the one-line prompts and messages on the platform's text screen and reads the keys that
// answer them. Both line printers blank their row, then cut, centre and print the text in a colour
// slot. The message line and the any-key pause give the caller's cursor back; the prompt line
// leaves it where the answer is expected.
constexpr int kCols = platform::TextScreen::kCols;
constexpr std::size_t kPromptLength = 76;
constexpr std::size_t kMessageLength = 78;
constexpr int kFlashes = 4;

platform::TextScreen& Screen() { return *platform::Use().screen; }

void BlankRow(int row) { support::ClearRows(kCols, row, row, support::kColourBlank); }

}  // namespace

// Division drops the half, so an odd value moves one away from zero when the truncated half is
// odd: 5 gives 2, 7 gives 4, -3 gives -2.
int HalfRoundedToEven(int twice) {
  int half = twice / 2;
  if (twice % 2 != 0 && half % 2 != 0) half += twice > 0 ? 1 : -1;
  return half;
}

void PromptLine(int row, std::string text, int colourSlot) {
  BlankRow(row);
  if (text.empty()) text = kDefaultPrompt;
  if (text.size() > kPromptLength) text.resize(kPromptLength);
  const int length = static_cast<int>(text.size());
  const int column = std::max(1, HalfRoundedToEven(kCols - length - 2));
  std::string shown = " " + text + "  ";
  // The default prompt, 26 characters, starts at column 26 and is 30 wide with this blank, which
  // puts the cursor on column 54. A 76-character text fills columns 1 to 80.
  if (column + static_cast<int>(shown.size()) - 1 < kCols) shown += ' ';
  support::PrintAt(row, column, shown, colourSlot);
  const int end = column + static_cast<int>(shown.size());  // just past what was printed
  Screen().Locate(row, end - 2);
  Screen().SetCursorShape(5, 7);
  Screen().ShowCursor(true);
  support::RefreshScreen();
}

void MessageLine(int row, std::string text, int colourSlot) {
  if (text.size() > kMessageLength) text.resize(kMessageLength);
  support::SavedCursor saved;
  BlankRow(row);
  SoundAlert();
  const int column = std::max(1, HalfRoundedToEven(kCols - static_cast<int>(text.size())));
  for (int showing = 1;; ++showing) {
    support::PrintAt(row, column, " " + text + " ", colourSlot);
    // The key is read before the count is tested, so one waiting at the fourth showing is used up
    // too. Leaving here, ahead of the blanking, keeps the text on the screen.
    if (ReadKey().code != 0 || showing == kFlashes) break;
    support::PauseForScreen(0.75);
    BlankRow(row);
    support::PauseForScreen(0.1);
  }
}

YesNoAnswer YesOrNo(std::string_view defaultAnswer) {
  // Anything but exactly "N", an empty string included, makes Yes the default.
  const bool defaultYes = defaultAnswer != "N";
  Screen().Print(defaultYes ? " (Y/n)?   " : " (y/N)?   ");
  Screen().Locate(Screen().CursorRow(), Screen().CursorCol() - 2);
  Screen().ShowCursor(true);
  for (;;) {
    const KeyPress press = WaitForKey();
    if (press.letter == 'Y' || press.letter == 'N') {
      Screen().Print(std::string(1, static_cast<char>(press.letter)));
      support::RefreshScreen();
      return {press.letter == 'Y', press.letter};
    }
    if (press.code == platform::key::kEnter || press.code == platform::key::kEscape)
      return {defaultYes, press.code};
  }
}

void PressAnyKey(int row) {
  support::SavedCursor saved;
  // Read before the closing blanking switches to 7 on 0, so the caller's colours can be set again.
  const std::uint8_t colours = Screen().CurrentAttr();
  Screen().Locate(row, 1);
  Screen().Print(std::string(kCols, ' '));
  Screen().Locate(row, 24);
  Screen().SetAttr(colours);
  Screen().Print(" < Press any <KEY> to continue > ");
  support::RefreshScreen();
  WaitForKey();
  Screen().SetColour(7, 0);
  Screen().Locate(row, 1);
  Screen().Print(std::string(kCols, ' '));
  Screen().SetAttr(colours);
}

}  // namespace vorkel::utility
