// The help window (F1), fed from VORKUTIL.HLP.
#pragma once
#include <string>
#include <vector>

namespace vorkel::utility {

inline constexpr const char* kHelpFileName = "VORKUTIL.HLP";
inline constexpr std::size_t kHelpLines = 25;      // read at most
inline constexpr std::size_t kHelpWidth = 70;      // the widest line shown
inline constexpr std::size_t kHelpPageLines = 18;  // the most that fit above the prompt row

/// The first kHelpLines lines of a help text (lines end at LF, CR LF or CR), tabs expanded
/// to every eighth column, each cut to kHelpWidth characters, empty lines at the end dropped.
/// Only what is shown is kept, however long the lines are.
std::vector<std::string> HelpLines(std::string_view text);

/// F1: looks for VORKUTIL.HLP in HomeDir with the utility's FindFile (then along PATH), and
/// reads its first lines (at most its first MiB).
/// Missing: its not-found message as a message line on row 24 in slot 5, the screen left as
/// it was otherwise.  Found: the key names line redrawn (no section name), then the lines in
/// the window "[ VORKUTIL HELP WINDOW ]" (double frame, shadow, frame slot 8, inside slot 9)
/// from row 4 and column 5, as wide as the longest line plus 8, each line at column 9 from
/// row 5, and "press any key" on row 24 in slot 2.  A text longer than kHelpPageLines lines
/// is shown a page at a time, each page waiting for a key.  StatusMessage is empty after.
void ShowHelp();

}  // namespace vorkel::utility
