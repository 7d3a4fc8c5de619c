// The utility from start to end: command line, colours, configuration, banner, exit.
#pragma once
#include <array>
#include <string>

namespace vorkel::utility {

inline constexpr const char* kUtilityName = " VORKUTIL  ";
inline constexpr const char* kUtilityVersion = "Version 1.3";
inline constexpr const char* kConfigNotFound = "< VORKEL.CFG not found in directory or path >";

/// The standard palette first (a display that refuses it counts as "CGA"), then on an EGA
/// display the utility's own (colour 5 dark blue, 13 orange).
inline constexpr std::array<int, 16> kUtilityPalette{0,  1, 2,  3,  4,  8,  20, 7,
                                                     56, 9, 18, 27, 36, 38, 54, 63};

/// The start-up steps up to the main loop, from typedLine (the words as typed: QUIET and
/// CHECK anywhere outside a path; a word holding ":\" or "/" makes the first word the
/// directory where VORKEL.CFG is looked for first).  False when the program is to end: the
/// configuration was not found, or the check found a problem (StatusMessage says which).
/// Otherwise TitleDate (21DEC94) and Today (yymmdd) are set, and the banner has stood for
/// three seconds (on a terminal).
bool StartUtility(const std::string& typedLine);

/// The end: a non-empty StatusMessage is shown as a message line on row 24 in slot 5 after
/// rows 24 and 25 are cleared in slot 0, else the whole screen is cleared in slot 0; then
/// slot 0's colours and the cursor, visible, at row 20, column 1.  StatusMessage stays for
/// the caller to print once the terminal is restored.
void ExitUtility();

/// The whole run: start-up, the main menu until Esc, the end.
void RunUtility(const std::string& typedLine);

}  // namespace vorkel::utility
