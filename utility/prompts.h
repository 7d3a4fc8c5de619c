// The centred prompt line, the flashing message line, yes-or-no questions and "press any key".
#pragma once
#include <string>
#include <string_view>

namespace vorkel::utility {

/// The rows the sections use for their prompts and messages.
inline constexpr int kPromptRow = 24;
inline constexpr int kLastRow = 25;

inline constexpr const char* kDefaultPrompt = "Press <KEY> for selection:";

/// Clears row (80 columns) in slot 10, then prints in colourSlot a blank, text (empty: "Press
/// <KEY> for selection:", cut to 76 characters), two blanks, and one more blank when that
/// ends before column 80, from column (80 - length - 2) / 2 rounded to the nearest whole
/// number (halves to even, at least 1).  The cursor, visible, lines 5 to 7, two columns
/// before the end of what was printed.
void PromptLine(int row, std::string text, int colourSlot);

/// text cut to 78 characters, shown as " text " in colourSlot from column (80 - length) / 2
/// (rounded as above) after clearing row in slot 10 and the alert sound.  Flashes: unless a
/// key is waiting when it has been shown (that key is used up), it is blanked after 0.75 s
/// and shown again 0.1 s later, four showings at most; then it stays.  The cursor is put
/// back.
void MessageLine(int row, std::string text, int colourSlot);

/// The answer to a yes-or-no question and the key that gave it ('Y', 'N', Enter or Esc).
struct YesNoAnswer {
  bool yes = false;
  int key = 0;
};

/// Prints " (y/N)?   " when defaultAnswer is "N", else " (Y/n)?   ", at the cursor in the
/// current colours; the cursor two columns back.  Reads keys until Y, N (either case), Enter
/// or Esc; Y and N are echoed and answer; Enter and Esc answer with the default (the caller
/// that counts them as No looks at key).
YesNoAnswer YesOrNo(std::string_view defaultAnswer);

/// Clears row in the current colours, prints " < Press any <KEY> to continue > " at column
/// 24, waits for any key, clears the row in white on black, and puts the cursor back.
void PressAnyKey(int row);

/// (twice) / 2 rounded to the nearest whole number, halves to the even one.
int HalfRoundedToEven(int twice);

}  // namespace vorkel::utility
