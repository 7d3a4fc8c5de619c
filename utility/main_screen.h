// The main screen every section draws on: frame, title line with date and clock, F-key line.
#pragma once
#include "utility/key_reading.h"

namespace vorkel::utility {

inline constexpr int kClockRow = 2;
inline constexpr int kClockColumn = 68;

/// Template lines 1 to 23 in slot 1; on line 2 the date (TitleDate) at column 6 and the
/// title at column 26 in slot 7; the F-key names of line 21 in slot 7.  When sectionKey is
/// one of F2 to F6, that section's name on line 22 in slot 9.
void DrawMainScreen(int sectionKey);

/// Template line 22 in slot 1: the key names without a current section.
void DrawKeyNamesLine();

/// Waits for a key (WaitForKey), showing the time of day hh:mm:ss at row 2, column 68 in
/// slot 7 whenever a second has passed; the cursor stays where it was.
KeyPress WaitForKeyWithClock();

}  // namespace vorkel::utility
