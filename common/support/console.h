// Console routines of both programs: status line, log lines and file, cleared rows, memory, alarm, waits.
#pragma once
#include <array>
#include <string>

namespace vorkel::support {

struct ColourPair {
  int fg;
  int bg;
};

struct ConsoleState {
  std::array<ColourPair, 11> ColourScheme{{{7, 0}, {11, 1}, {0, 3}, {0, 2}, {7, 5}, {14, 4},
                                           {0, 6}, {14, 1}, {5, 6}, {13, 5}, {7, 0}}};
  int LogRow = 0;  // log-area row of the last logged line
};

inline ConsoleState Console;

inline constexpr std::array<int, 16> kStandardPalette{0,  1,  2,  3,  4,  5,  20, 7,
                                                     56, 9, 18, 27, 36, 45, 54, 63};

/// Shows message centred on row (flashing unless flashOff), with the alarm.
void ShowStatus(bool flashOff, std::string message, int row, double soundLevel, int colourEntry);
/// Clears ErrorStatus and StatusMessage; shows and appends text (dated) to LogDir + LogFile
/// when level allows; sets StatusMessage "< " + LogDir + " not found! >" when the append fails.
/// Empties the caller's text.
void LogLine(std::string& text, int level);
void ClearRows(int width, int firstRow, int lastRow, int colourEntry);
void ClearToEol(int width, int colourEntry);
void ShowMemory();
void SoundAlarm(double soundLevel);
/// Waits on the clock (sleeping, never spinning); ends early when it spans midnight.
void WaitSeconds(double seconds);
/// A pause that exists only for someone watching: takes no time without a terminal.
void PauseForScreen(double seconds);

/// Prints text at row, col in the colour entry's colours (cursor left after the text).
void PrintAt(int row, int col, const std::string& text, int colourEntry);
/// Sets the current colour from a scheme entry.
void UseColour(int colourEntry);
/// Brings the display up to date with the screen grid.
void RefreshScreen();

}  // namespace vorkel::support
