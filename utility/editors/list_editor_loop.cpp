// The shared frame of the four list editors.
#include "utility/editors/list_editor_loop.h"

#include <fmt/format.h>
#include <algorithm>

#include "common/support/console.h"
#include "common/support/status.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "utility/colours.h"
#include "utility/help_window.h"
#include "utility/line_editor.h"
#include "utility/main_screen.h"
#include "utility/utility_state.h"
#include "utility/windows.h"

namespace vorkel::editors {
namespace {

namespace key = platform::key;
using support::PrintAt;

// Runs one list section until Esc or another section's function key, and returns that key's code
// to the caller. Each turn counts the entries, redraws headings, rows, any pending message and the
// prompt, then waits for a key; movement keys go to the ListPosition and the rest to the section.
// A section reports by setting StatusMessage, which the next turn shows. The remaining functions
// are drawing and input helpers for the sections.
constexpr int kFrameInside = 78;  // columns 2 to 79
constexpr int kFindColumn = 30;
constexpr int kFindWidth = 25;
constexpr int kDeletedColour = 12;

void DrawHeadings(ListSection& section, int count) {
  // Blanking the row first removes what a longer count or another section's headings left there.
  PrintAt(kHeadingRow, 2, std::string(kFrameInside, ' '), support::kColourMenu);
  for (const Heading& heading : section.Headings()) {
    PrintAt(kHeadingRow, heading.column, heading.text, support::kColourText);
    // text[1] is the key letter behind "<", so a heading needs at least two characters. "<N>ame"
    // at column 4 gets its N highlighted at column 5.
    PrintAt(kHeadingRow, heading.column + 1, std::string(1, heading.text[1]),
            support::kColourHighlight);
  }
  PrintAt(kHeadingRow, section.CountColumn(), fmt::format("[ {} ]", count), support::kColourText);
}

void ShowPendingMessage() {
  if (support::Status.StatusMessage.empty()) return;
  utility::MessageLine(utility::kPromptRow, support::Status.StatusMessage, support::kColourError);
  // Cleared once shown, so that the next turn does not repeat it.
  support::Status.StatusMessage.clear();
}

bool IsOtherSection(int code, int ownKey) {
  // The range test relies on the codes from F2 to F6 being consecutive. The section's own key is
  // excluded and so does not leave the loop.
  return code >= key::kF2 && code <= key::kF6 && code != ownKey;
}

}  // namespace

int RunListEditor(ListSection& section) {
  ListPosition at;
  for (;;) {
    // Taken anew each turn, since the last key may have added or removed entries.
    const int count = section.Count();
    at.Settle(section.KeepsWithinCount() ? count : 0);
    DrawHeadings(section, count);
    section.DrawRows(at);
    ShowPendingMessage();
    utility::PromptLine(utility::kPromptRow, section.Prompt(), support::kColourPrompt);
    const utility::KeyPress pressed = utility::WaitForKeyWithClock();
    if (pressed.code == key::kEscape || IsOtherSection(pressed.code, section.OwnKey()))
      return pressed.code;
    if (pressed.code == key::kF1 || pressed.code == key::kShiftTab) {
      if (pressed.code == key::kF1)
        utility::ShowHelp();
      else
        utility::ColourScreen();
      // Both keys end in a full redraw of the main screen; the continue then has the next turn
      // draw the list again.
      utility::DrawMainScreen(section.OwnKey());
      utility::ClearRowsInSlot(utility::kPromptRow, utility::kLastRow, support::kColourNormal);
      continue;
    }
    // A key that moves the position is used up here and does not reach HandleKey.
    if (at.Move(pressed.code, count)) continue;
    section.HandleKey(pressed, at);
  }
}

void DrawListRow(int screenRow, const std::string& text, bool current) {
  std::string bar = text.substr(0, kRowWidth);
  // Padding to the full width lets the bar cover whatever the row showed before.
  bar.resize(kRowWidth, ' ');
  PrintAt(screenRow, kRowColumn, bar, current ? support::kColourPrompt : support::kColourMenu);
}

void DrawDeletedMark(int screenRow) {
  const int background = support::Console.ColourScheme[support::kColourMenu].bg;
  support::PrintInColours(screenRow, kDeletedColumn, kDeletedMark, kDeletedColour, background);
}

void ShowNotice(int row, const std::string& text, int slot) {
  utility::ClearRowsInSlot(row, row, support::kColourBlank);
  // A text of 60 characters leaves 20, half of which is column 10. One of 80 or more would give 0
  // or less, so the column is held at 1.
  const int column = std::max(1, utility::HalfRoundedToEven(80 - static_cast<int>(text.size())));
  PrintAt(row, column, text, slot);
}

utility::YesNoAnswer AskAt(int row, int column, const std::string& question,
                           const char* defaultAnswer) {
  utility::ClearRowsInSlot(utility::kPromptRow, utility::kLastRow, support::kColourNormal);
  PrintAt(row, column, question, support::kColourPrompt);
  return utility::YesOrNo(defaultAnswer);
}

bool EditField(std::string& text, int width, int row, int column, int helpRow) {
  platform::Use().screen->Locate(helpRow, 1);
  int cursor = 0;
  // Typing goes into a copy, so a field left without accepting keeps its old text.
  std::string typed = text;
  const int result = utility::GetWord(typed, width, row, column, cursor, support::kColourBlock);
  if (result != utility::kEditAccepted) return false;
  text = typed;
  return true;
}

void AskFindText() {
  utility::ClearRowsInSlot(utility::kPromptRow, utility::kLastRow, support::kColourNormal);
  // The prompt is 25 characters long from column 5, so it ends just before kFindColumn, 30. The
  // previous find text is offered for editing.
  PrintAt(utility::kPromptRow, 5, "  Enter string to find:  ", support::kColourPrompt);
  EditField(utility::Utility.FindText, kFindWidth, utility::kPromptRow, kFindColumn,
            utility::kLastRow);
}

// Nothing is drawn here: the message waits for the next turn of RunListEditor.
void ReportNotFound() {
  const std::string& find = utility::Utility.FindText;
  support::Status.StatusMessage =
      find.empty() ? "< Nothing defined to locate! >" : "< `" + find + "' was not found! >";
}

}  // namespace vorkel::editors
