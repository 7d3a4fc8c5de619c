// Console routines of both programs: status line, log lines and file, cleared rows, memory, alarm,
// waits.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/speaker.h"
#include "platform/text_screen.h"

namespace vorkel::support {

struct ColourPair {
  int fg;
  int bg;
};

/// The entries of ColourScheme by their use; the utility lets the operator change the first ten.
inline constexpr int kColourNormal = 0;      // log lines, cleared rows, the screen after the run
inline constexpr int kColourMenu = 1;        // the utility's menus
inline constexpr int kColourPrompt = 2;      // prompts and messages; the gateway's banner
inline constexpr int kColourBlock = 3;       // the utility's block displays
inline constexpr int kColourText = 4;        // the utility's display of text
inline constexpr int kColourError = 5;       // error displays: the status line's messages
inline constexpr int kColourFooter = 6;      // footer prompts; the activity line and progress
inline constexpr int kColourHighlight = 7;   // highlighted notices (unarchiving, renamed batch)
inline constexpr int kColourFrame = 8;       // window frames
inline constexpr int kColourWindowText = 9;  // text in windows
inline constexpr int kColourBlank = 10;      // blanking the status and activity lines
inline constexpr int kColourEntries = 11;

struct ConsoleState {
  std::array<ColourPair, kColourEntries> ColourScheme{
      {{7, 0}, {11, 1}, {0, 3}, {0, 2}, {7, 5}, {14, 4}, {0, 6}, {14, 1}, {5, 6}, {13, 5}, {7, 0}}};
  int LogRow = 0;  // log-area row of the last logged line
  int ScreenWidth = platform::TextScreen::kCols;
  int ScreenRows = platform::TextScreen::kRows;
  std::string DisplayKind = "EGA";  // "CGA" when the display cannot change colours
};

inline ConsoleState Console;

inline constexpr std::array<int, 16> kStandardPalette{0,  1, 2,  3,  4,  5,  20, 7,
                                                      56, 9, 18, 27, 36, 45, 54, 63};

/// Shows message (cut to the width minus 2) centred on row, halves rounded to even, framed by
/// one blank each side, after the alarm; unless flashOff it flashes (shown 4 times, blanked 3
/// times, 0.75 s and 0.1 s apart, pauses for the eye only).  Announces the message once
/// (control bytes escaped).
void ShowStatus(bool flashOff, std::string message, int row, double soundLevel, int colourEntry);
/// Clears ErrorStatus and StatusMessage; shows and appends text (dated) to LogDir + LogFile
/// when level allows; sets StatusMessage "< " + LogDir + " not found! >" when the append fails.
/// Empties the caller's text.  Levels: nothing at level 0; below 2 a text holding "Already"
/// or "Route cha" is dropped.  Rows 3..20 of the log area, then back to 4 (the text cut to the
/// width on screen); the row below is blanked.  The line is "ddMONyy hh:mm:ss  text" + CR LF,
/// appended in one write to the log kept open between lines (AppendKeepingOpen; LogFile
/// "ERROR.LOG" when empty), and announced to the display; control bytes in text are written
/// escaped (text::EscapedControls), on screen, in the log and to the display.
void LogLine(std::string& text, int level);
/// Blanks rows firstRow..lastRow (width blanks from column 1); the cursor is put back.
void ClearRows(int width, int firstRow, int lastRow, int colourEntry);
/// Blanks from the cursor to column width when the cursor column is below width.
void ClearToEol(int width, int colourEntry);
/// " Memory: ###,### ###,###  " at row 25, column 50, light grey on blue: free memory and
/// free string space, read once each.  A figure above 999,999 bytes is shown in units of
/// 1024 with a letter, "##,###K" (then M, G, T), so the picture keeps its 26 columns.
void ShowMemory();
/// Shows figures the caller has already read (one kernel reading serving a test and the display).
void ShowMemoryFigures(std::int64_t freeBytes, std::int64_t freeText);
/// The tones of the alarm (frequencies in Hz, durations in clock ticks).
const std::vector<platform::Tone>& AlarmTune();
/// The alarm tune as one Speaker::Play, only when soundLevel > 0; its length is a pause for
/// the eye.
void SoundAlarm(double soundLevel);
/// Waits on the clock (sleeping, never spinning); ends early when it spans midnight.  Runs
/// AbortCheckpoint between its sleeps, so it may end the run.
void WaitSeconds(double seconds);
/// A pause that exists only for someone watching: takes no time without a terminal.
void PauseForScreen(double seconds);

/// Prints text at row, col in the colour entry's colours (cursor left after the text) and
/// presents the screen.
void PrintAt(int row, int col, const std::string& text, int colourEntry);
/// Prints text at row, col in fixed colours (not a scheme entry), the cursor hidden meanwhile
/// and put back afterwards; presents the screen.
void PrintInColours(int row, int col, const std::string& text, int fg, int bg);
/// Sets the current colour from a scheme entry (an entry outside 0-10 counts as kColourNormal).
void UseColour(int colourEntry);
/// Brings the display up to date with the screen grid.
void RefreshScreen();
/// The screen width of the run state (80 when it is 0): the width every caller of the console
/// routines passes.
int ConsoleWidth();

/// Remembers the cursor position and visibility; puts both back when it goes out of scope.
class SavedCursor {
 public:
  SavedCursor();
  ~SavedCursor();
  SavedCursor(const SavedCursor&) = delete;
  SavedCursor& operator=(const SavedCursor&) = delete;

 private:
  int row_;
  int col_;
  bool visible_;
};

}  // namespace vorkel::support
