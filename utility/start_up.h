// The utility from start to end: command line, colours, configuration, banner, exit.
#pragma once
#include <string>

namespace vorkel::utility {

inline constexpr const char* kUtilityName = " VORKUTIL  ";
inline constexpr const char* kUtilityVersion = "Version 1.3";
inline constexpr const char* kConfigNotFound = "< VORKEL.CFG not found in directory or path >";

/// True when typedLine holds the word CHECK outside a path.
bool AsksForCheck(const std::string& typedLine);

/// The start-up steps up to the main loop, from typedLine (the words as typed: QUIET and
/// CHECK anywhere outside a path; a word holding ":\" or "/" makes the first word the
/// directory where VORKEL.CFG is looked for first).  False when the program is to end: the
/// configuration was not found, the check found a problem (StatusMessage says which), or the
/// check ran without a terminal (AllLocated tells its outcome).
/// Otherwise TitleDate (21DEC94) and Today (yymmdd) are set, and the banner has stood for
/// three seconds (on a terminal).
bool StartUtility(const std::string& typedLine);

/// The end: a non-empty StatusMessage is shown as a message line on row 24 in slot 5 after
/// rows 24 and 25 are cleared in slot 0, else the whole screen is cleared in slot 0; then
/// slot 0's colours and the cursor, visible, at row 20, column 1.  StatusMessage stays for
/// the caller to print once the terminal is restored.
void ExitUtility();

/// The whole run: start-up, the main menu until Esc, the end.  The exit status: 0; without a
/// terminal, where only the check runs, 0 when it found everything and 1 otherwise.
int RunUtility(const std::string& typedLine);

}  // namespace vorkel::utility
