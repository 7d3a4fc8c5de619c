// The line editor every typed value of the utility goes through.
#pragma once
#include <string>

namespace vorkel::utility {

inline constexpr int kEditAccepted = 0;
inline constexpr int kEditCancelled = 27;

/// The help line shown while editing.
inline constexpr const char* kEditHelpLine =
    " [ Press <F1> for help, <Enter> when correct, <Esc> to cancel edit ]";
/// The field's filler past the end of the text: light shade.
inline constexpr char kFiller = '\xB0';

/// Edits text in a field of width characters (0: the length of text) at row, column, in
/// colourSlot's colours (the editors pass slot 3).  The caller leaves the cursor on the row
/// where the help line is to appear (it is shown there as a prompt line in slot 2).  Keys
/// waiting before the call are dropped; the edit starts in typeover at cursorPosition (0
/// counts as 1) and follows ApplyEditKey (field_edit.h) until Enter or Esc; F1 shows the edit
/// help window, refused keys beep, a character that does not fit clicks.  The field shows the
/// text and filler; the cursor a full block in typeover, the lower part in insert.  A
/// starting text longer than the field is cut to it.
/// On return, after Enter and after Esc alike: text is the edited text without trailing
/// blanks (callers keep their old value after Esc); the field is printed once more, text
/// only, in colourSlot, the cursor hidden with shape lines 5 to 7; cursorPosition is 0.
/// Returns kEditAccepted or kEditCancelled.
int GetWord(std::string& text, int width, int row, int column, int& cursorPosition, int colourSlot);

/// The edit help window for a field on fieldRow: "[ EDIT HELP WINDOW ]", double frame,
/// columns 4 to 77, ten rows from two rows below fieldRow (when fieldRow is 12 or less) or
/// from eleven rows above it, frame in slot 8, its eight lines in slot 9 from column 7.
void ShowEditHelp(int fieldRow);

}  // namespace vorkel::utility
