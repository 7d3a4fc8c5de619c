// The terminal display through ncurses.
#include "platform/ncurses/curses_display.h"

#include <curses.h>

#include <clocale>
#include <cstdio>

#include "platform/ncurses/ansi_frame.h"
#include "platform/ncurses/cp437.h"

namespace vorkel::platform {

namespace {

constexpr int kPairs = 16 * 8;

int PairOf(std::uint8_t attr) { return 1 + ((attr >> 4) & 7) * 16 + (attr & 15); }

// A 6-bit rgbRGB value's component: the capital bit counts two thirds, the small one third.
short Component(std::uint8_t value, int highBit, int lowBit) {
  int level = ((value >> highBit) & 1) * 2 + ((value >> lowBit) & 1);
  return static_cast<short>(level * 1000 / 3);
}

}  // namespace

CursesDisplay::CursesDisplay() {
  std::setlocale(LC_CTYPE, "");
  set_escdelay(25);
  initscr();
  open_ = true;
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  if (has_colors()) {
    start_color();
    sixteenColours_ = COLORS >= 16 && COLOR_PAIRS > kPairs;
    for (int pair = 1; pair <= kPairs && pair < COLOR_PAIRS; ++pair) {
      int fg = (pair - 1) & 15;
      int bg = (pair - 1) >> 4;
      int shownFg = AnsiColour(fg) + (sixteenColours_ && fg >= 8 ? 8 : 0);
      init_pair(static_cast<short>(pair), static_cast<short>(shownFg),
                static_cast<short>(AnsiColour(bg)));
    }
  }
  clear();
}

CursesDisplay::~CursesDisplay() { Close(false); }

bool CursesDisplay::SetPalette(const std::array<std::uint8_t, 16>& palette) {
  if (!open_ || !has_colors() || !can_change_color() || COLORS < 16) return false;
  for (int colour = 0; colour < 16; ++colour) {
    std::uint8_t value = palette[static_cast<std::size_t>(colour)];
    short number = static_cast<short>(AnsiColour(colour) + (colour >= 8 ? 8 : 0));
    if (init_color(number, Component(value, 2, 5), Component(value, 1, 4),
                   Component(value, 0, 3)) == ERR)
      return false;
  }
  return true;
}

void CursesDisplay::DrawCell(int row, int col, const Cell& cell) {
  attr_t attrs = A_NORMAL;
  int pair = PairOf(cell.attr);
  if (pair >= COLOR_PAIRS) pair = 0;
  if (!sixteenColours_ && (cell.attr & 8) != 0) attrs |= A_BOLD;
  if ((cell.attr & 0x80) != 0) attrs |= A_BLINK;
  wchar_t text[2] = {static_cast<wchar_t>(kCp437ToUnicode[cell.ch]), L'\0'};
  cchar_t shown;
  setcchar(&shown, text, attrs, static_cast<short>(pair), nullptr);
  mvadd_wch(row - 1, col - 1, &shown);  // the bottom-right cell reports ERR, yet is drawn
}

void CursesDisplay::Present(const TextScreen& screen) {
  if (!open_) return;
  for (int row = 1; row <= TextScreen::kRows; ++row)
    for (int col = 1; col <= TextScreen::kCols; ++col)
      if (!last_ || !(last_->At(row, col) == screen.At(row, col)))
        DrawCell(row, col, screen.At(row, col));
  // A cursor reaching the top half of the cell is the PC's block cursor.
  curs_set(!screen.CursorVisible() ? 0 : screen.CursorStart() < 4 ? 2 : 1);
  move(screen.CursorRow() - 1, screen.CursorCol() - 1);
  refresh();
  last_ = screen;
}

void CursesDisplay::Close(bool keepScreen) {
  if (!open_) return;
  open_ = false;
  const char* leaveAlternate = tigetstr(const_cast<char*>("rmcup"));
  bool alternateScreen = leaveAlternate != nullptr &&
                         leaveAlternate != reinterpret_cast<char*>(-1) && *leaveAlternate != '\0';
  if (keepScreen && !alternateScreen) {
    move(LINES > TextScreen::kRows ? TextScreen::kRows : LINES - 1, 0);
    refresh();
  }
  curs_set(1);
  endwin();
  if (keepScreen && !alternateScreen && LINES <= TextScreen::kRows) std::fputs("\n", stdout);
  if (keepScreen && alternateScreen && last_) {
    std::string frame = FrameAsAnsi(*last_);
    std::fwrite(frame.data(), 1, frame.size(), stdout);
    std::fflush(stdout);
  }
}

}  // namespace vorkel::platform
