// The line editor every typed value of the utility goes through.
#include "utility/line_editor.h"

#include <algorithm>

#include "common/support/console.h"
#include "platform/platform.h"
#include "utility/field_edit.h"
#include "utility/key_reading.h"
#include "utility/prompts.h"
#include "utility/sounds.h"
#include "utility/windows.h"

namespace vorkel::utility {

namespace {

// Runs one edit of a text field on the screen. GetWord works on its own FieldEdit copy: each round
// draws it with DrawField, waits for a key, lets ApplyEditKey change it and answers the returned
// step with help, a beep or a click where one is due, until the step is accept or cancel. The
// caller's text is written only after the loop.
constexpr int kCols = platform::TextScreen::kCols;
constexpr int kHelpTop = 12;  // a field on a later row gets the help window above it

constexpr const char* kEditHelp[] = {
    "<Insert>     Toggles Insert on/off      <End>       End-of line",
    "<Delete>     Deletes character          <Home>      Start-of-line",
    "<Tab>        Moves right 5 spaces       <Shift-Tab> Moves left by 5",
    "<Ctrl-End>   Deletes to end-of-line",
    "<Ctrl-Left>  Moves left to next word or left margin (By spaces)",
    "<Ctrl-Right> Moves right to next word or end-of-line (By separators)",
    "<Backspace>  Moves left in Typeover, Delete is active in Insert",
    "<Alt-###>    Types ASCII character (001-254)    <Esc> to cancel edit",
};

platform::TextScreen& Screen() { return *platform::Use().screen; }

void DrawField(const FieldEdit& edit, int row, int column, int colourSlot) {
  std::string shown = edit.text;
  // The min keeps the unsigned subtraction from wrapping should the text be longer than the field;
  // 4 characters in a width of 10 get 6 fillers.
  shown.append(static_cast<std::size_t>(edit.width) -
                   std::min(shown.size(), static_cast<std::size_t>(edit.width)),
               kFiller);
  support::PrintAt(row, column, shown, colourSlot);
  Screen().Locate(row, column + edit.position - 1);
  if (edit.insert)
    Screen().SetCursorShape(5, 7);
  else
    Screen().SetCursorShape(1, 7);
  Screen().ShowCursor(true);
  support::RefreshScreen();
}

std::string WithoutTrailingBlanks(std::string text) {
  // For a blank or empty text the search gives npos, and npos + 1 wraps to 0, so everything is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

void ShowEditHelp(int fieldRow) {
  support::SavedCursor saved;
  // Keeps the field itself uncovered: a field on row 12 puts the window on rows 14 to 23, one on
  // row 13 on rows 2 to 11.
  const int top = fieldRow <= kHelpTop ? fieldRow + 2 : fieldRow - 11;
  DrawWindow("[ EDIT HELP WINDOW ]", kDoubleFrame, top, 4, top + 9, 77, false,
             support::kColourFrame, support::kColourWindowText);
  int row = top + 1;
  for (const char* line : kEditHelp) support::PrintAt(row++, 7, line, support::kColourWindowText);
}

int GetWord(std::string& text, int width, int row, int column, int& cursorPosition,
            int colourSlot) {
  DiscardKeys();
  // Has to come before the first DrawField, which moves the cursor off the row the caller chose.
  PromptLine(Screen().CursorRow(), kEditHelpLine, support::kColourPrompt);
  column = std::clamp(column, 1, kCols);
  FieldEdit edit;
  // On a screen of 80 columns, column 70 leaves 11 of a requested 20. An empty text with width 0
  // still gets 1, so that position has a valid place.
  edit.width =
      std::clamp(width == 0 ? static_cast<int>(text.size()) : width, 1, kCols - column + 1);
  edit.text = text.substr(0, static_cast<std::size_t>(edit.width));
  edit.position = std::clamp(cursorPosition, 1, edit.width);

  EditStep step = EditStep::kGoOn;
  while (step != EditStep::kAccept && step != EditStep::kCancel) {
    DrawField(edit, row, column, colourSlot);
    step = ApplyEditKey(edit, WaitForKey());
    if (step == EditStep::kShowHelp) ShowEditHelp(row);
    if (step == EditStep::kRefused) SoundBeep();
    if (step == EditStep::kNoRoom) SoundClick(kEditorClick);
  }

  text = WithoutTrailingBlanks(edit.text);
  Screen().ShowCursor(false);
  support::PrintAt(row, column, edit.text, colourSlot);
  Screen().SetCursorShape(5, 7);
  cursorPosition = 0;
  return step == EditStep::kCancel ? kEditCancelled : kEditAccepted;
}

}  // namespace vorkel::utility
