// What one key does to a field being edited: the line editor's rules without the screen.
#pragma once
#include <string>
#include <string_view>

#include "utility/key_reading.h"

namespace vorkel::utility {

/// Ctrl-Right stops past one of these.
inline constexpr std::string_view kWordSeparators = "/|\\ .+=-_*";

/// The working copy of one edit.  position counts from 1 and stays within 1 to width.
struct FieldEdit {
  std::string text;
  int width = 1;
  int position = 1;
  bool insert = false;  // typeover when false
};

enum class EditStep {
  kGoOn,      // the key was taken (or ignored); edit on
  kAccept,    // Enter or line feed
  kCancel,    // Esc
  kShowHelp,  // F1: the edit help window, then edit on
  kRefused,   // a control key the editor refuses: one beep
  kNoRoom,    // a character that does not fit in insert mode: a click
};

/// Applies key to edit.  Characters (including control codes entered by their code): first
/// blanks up to the position, then typeover replaces or insert inserts (unless the text fills
/// the width), then one right.  Left, Right, Home, End (after the text), Tab and Shift-Tab (5
/// positions), Ins (mode), Del, Backspace (typeover: left; insert: the four cases), Ctrl-End
/// (cut at the position), Ctrl-Left (to the start of the word before, words split by
/// blanks), Ctrl-Right (past the next separator and the blanks after it).  Codes 7, 11, 12,
/// 26, 28 to 31, and any other control code typed with Ctrl held, are refused; other special
/// keys are ignored.  Afterwards position is cut to 1..width.
EditStep ApplyEditKey(FieldEdit& edit, const KeyPress& key);

}  // namespace vorkel::utility
