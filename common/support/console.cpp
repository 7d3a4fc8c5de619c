// Status line, cleared rows, memory figures and the drawing helpers of the console.
#include "common/support/console.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>

#include "common/support/date_format.h"
#include "common/support/file_ops.h"
#include "common/support/kept_files.h"
#include "common/support/screen_rows.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "common/text/ascii_text.h"
#include "platform/platform.h"

namespace vorkel::support {

namespace {

// Draws on the shared text screen and then hands it to the display through RefreshScreen, so a
// change is seen once it is presented. ShowStatus and LogLine are built on the smaller drawing
// functions and also announce their text to the display with control characters escaped. LogLine
// keeps its place on the screen in Console.LogRow and reports a failed file write through
// Status.StatusMessage, which it clears on entry. ShowMemoryFigures draws fixed-width figures over
// the previous ones.
platform::TextScreen& Screen() { return *platform::Use().screen; }

// (width - length) / 2 with halves going to the even neighbour: 37.5 -> 38, 36.5 -> 36.
int CentredColumn(int width, int length) {
  int twice = width - length;
  int column = twice / 2;
  if (twice % 2 != 0 && column % 2 != 0) ++column;
  // Text as wide as the screen or wider starts at column 1, the first column.
  return column < 1 ? 1 : column;
}

void Announce(const std::string& line) {
  platform::Use().display->Announce(text::EscapedControls(line));
}

// Digits with "," between thousands, right-aligned in width columns.  Shown twice per
// article: plain character work, no formatting library.
std::string Grouped(std::int64_t value, std::size_t width) {
  char digits[24];
  const auto count = static_cast<std::size_t>(
      std::to_chars(std::begin(digits), std::end(digits), value).ptr - digits);
  std::string grouped;
  grouped.reserve(std::max(width, count + count / 3));
  for (std::size_t i = 0; i < count; ++i) {
    // A comma goes before each digit that has a multiple of three digits from itself to the end:
    // 1234567 gets them before the 2 and the 5, giving 1,234,567.
    if (i > 0 && (count - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  if (grouped.size() < width) grouped.insert(0, width - grouped.size(), ' ');
  return grouped;
}

// One figure of the memory picture, always 7 columns: bytes up to 999,999, else KiB, MiB, ...
std::string MemoryFigure(std::int64_t bytes) {
  // Grouped counts characters, a minus sign included, so it is given no negative value.
  if (bytes < 0) bytes = 0;
  if (bytes <= 999'999) return Grouped(bytes, 7);
  static constexpr char kUnits[] = {'K', 'M', 'G', 'T'};
  std::size_t unit = 0;
  std::int64_t scaled = bytes / 1024;
  // Scaling goes on until the number fits six columns with its comma: 200,000,000 bytes are
  // 195,312 KiB, too wide, so they become 190 MiB, shown as "   190M". The second test keeps unit
  // inside kUnits.
  while (scaled > 99'999 && unit + 1 < sizeof kUnits) {
    scaled /= 1024;
    ++unit;
  }
  return Grouped(scaled, 6) + kUnits[unit];
}

}  // namespace

SavedCursor::SavedCursor()
    : row_(Screen().CursorRow()), col_(Screen().CursorCol()), visible_(Screen().CursorVisible()) {}

// Puts back position and visibility only; the colour set last stays in force.
SavedCursor::~SavedCursor() {
  Screen().Locate(row_, col_);
  Screen().ShowCursor(visible_);
}

void UseColour(int colourEntry) {
  // An entry outside the scheme falls back to the normal colour, which keeps the index below in
  // range.
  if (colourEntry < 0 || colourEntry >= kColourEntries) colourEntry = kColourNormal;
  const ColourPair& pair = Console.ColourScheme[static_cast<std::size_t>(colourEntry)];
  Screen().SetColour(pair.fg, pair.bg);
}

int ConsoleWidth() {
  return support::Console.ScreenWidth == 0 ? platform::TextScreen::kCols
                                           : support::Console.ScreenWidth;
}

void RefreshScreen() { platform::Use().display->Present(Screen()); }

void PrintAt(int row, int col, const std::string& text, int colourEntry) {
  Screen().Locate(row, col);
  UseColour(colourEntry);
  Screen().Print(text);
  RefreshScreen();
}

void PrintInColours(int row, int col, const std::string& text, int fg, int bg) {
  {
    // The inner block ends before RefreshScreen, so the cursor is already back in its old place
    // and state when the screen is presented.
    SavedCursor saved;
    Screen().ShowCursor(false);
    Screen().Locate(row, col);
    Screen().SetColour(fg, bg);
    Screen().Print(text);
  }
  RefreshScreen();
}

void ClearRows(int width, int firstRow, int lastRow, int colourEntry) {
  {
    SavedCursor saved;
    Screen().ShowCursor(false);
    UseColour(colourEntry);
    // A negative width must not reach the conversion to size_t, where it would become a huge
    // length.
    const std::string blanks(width > 0 ? static_cast<std::size_t>(width) : 0, ' ');
    for (int row = firstRow; row <= lastRow; ++row) {
      Screen().Locate(row, 1);
      Screen().Print(blanks);
    }
  }
  RefreshScreen();
}

void ClearToEol(int width, int colourEntry) {
  int row = Screen().CursorRow();
  int col = Screen().CursorCol();
  if (col < width) {
    UseColour(colourEntry);
    // The count includes the cursor's own column: from column 1 of 80, 80 blanks. Printing moves
    // the cursor, hence the Locate after it.
    Screen().Print(std::string(static_cast<std::size_t>(width - col + 1), ' '));
    Screen().Locate(row, col);
  }
  RefreshScreen();
}

void ShowStatus(bool flashOff, std::string message, int row, double soundLevel, int colourEntry) {
  const int width = ConsoleWidth();
  // Two columns are kept for the blank printed on either side: at width 80 a message is cut to 78,
  // starts at column 1 and fills the row exactly.
  if (static_cast<int>(message.size()) > width - 2)
    message.resize(static_cast<std::size_t>(width > 2 ? width - 2 : 0));
  // Lives to the end of the function, so the caller's cursor returns on the early return as well
  // as after the flashes.
  SavedCursor saved;
  auto blankRow = [&] {
    Screen().Locate(row, 1);
    Screen().ShowCursor(false);
    ClearToEol(width, kColourBlank);
  };
  const int column = CentredColumn(width, static_cast<int>(message.size()));
  auto show = [&] { PrintAt(row, column, " " + message + " ", colourEntry); };

  // The row is blanked before the alarm, and on a terminal SoundAlarm pauses for the length of the
  // tune, so the message appears after it.
  blankRow();
  SoundAlarm(soundLevel);
  show();
  Announce(message);
  if (flashOff) return;
  // Each round leaves the message up, blanks it briefly and shows it again, so the row ends with
  // the message visible. Off a terminal the pauses do nothing.
  for (int flash = 0; flash < 3; ++flash) {
    PauseForScreen(0.75);
    blankRow();
    PauseForScreen(0.1);
    show();
  }
}

void LogLine(std::string& text, int level) {
  Status.ErrorStatus = 0;
  // Cleared here and set again only when the append fails. A caller must not pass
  // Status.StatusMessage itself as text: it would be emptied here and nothing logged.
  Status.StatusMessage.clear();
  if (text.empty()) return;
  if (level < 2 &&
      (text.find("Already") != std::string::npos || text.find("Route cha") != std::string::npos))
    text.clear();
  // Level 0 logs nothing, yet text is still emptied at the end.
  if (!text.empty() && level != 0) {
    // The default name is stored in Cfg, so it holds for later lines too.
    if (Cfg.LogFile.empty()) Cfg.LogFile = "ERROR.LOG";
    ++Console.LogRow;
    // Brings a row still above the log area, such as an initial 0, to its first row; past the last
    // row, the next test wraps to kLogWrapRow.
    if (Console.LogRow < kLogFirstRow) Console.LogRow = kLogFirstRow;
    if (Console.LogRow > kLogLastRow) Console.LogRow = kLogWrapRow;
    std::string date;
    FormatDate(date, 7);
    // File names come from directories and may hold any byte.
    const std::string line =
        date + " " + platform::Use().clock->Time() + "  " + text::EscapedControls(text);

    const int width = ConsoleWidth();
    ClearRows(width, Console.LogRow, Console.LogRow, kColourNormal);
    // Only the screen copy is cut to the width; the announcement and the file get the whole line.
    PrintAt(Console.LogRow, 1, line.substr(0, static_cast<std::size_t>(width)), kColourNormal);
    // Blanking the row below marks where the newest line ends once the log has wrapped over older
    // ones.
    ClearRows(width, Console.LogRow + 1, Console.LogRow + 1, kColourNormal);
    Announce(line);

    if (AppendKeepingOpen(Cfg.LogDir + Cfg.LogFile, line + "\r\n", KeptCheck::kByName,
                          KeptLook::kEverySecond) != 0)
      Status.StatusMessage = "< " + Cfg.LogDir + " not found! >";
  }
  text.clear();
}

void ShowMemory() {
  const platform::MemoryFigures figures = platform::Use().memory->Figures();
  ShowMemoryFigures(figures.freeBytes, figures.freeText);
}

void ShowMemoryFigures(std::int64_t freeBytes, std::int64_t freeText) {
  PrintInColours(kMemoryRow, kMemoryColumn,
                 " Memory: " + MemoryFigure(freeBytes) + " " + MemoryFigure(freeText) + "  ", 7, 1);
}

}  // namespace vorkel::support
