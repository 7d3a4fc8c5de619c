// The terminal display through ncurses.
#include "platform/ncurses/curses_display.h"

#include <curses.h>

#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/ncurses/ansi_frame.h"
#include "platform/ncurses/cp437.h"
#include "platform/ncurses/line_glyphs.h"

namespace vorkel::platform {

namespace {

// Keeps the terminal in step with a TextScreen by redrawing only the cells that differ. The
// constructor starts curses and defines the colour pairs that DrawCell later picks from. Present
// compares the new grid with last_, draws the differences and then stores the grid; while the
// terminal is too small it shows a message and keeps the grid in unshown_ instead. Close ends
// curses and can print the newest of those grids as ANSI text. Once open_ is false, Present,
// SetPalette and Close return without touching the terminal.
constexpr int kPairs = 16 * 8;

// Numbering starts at 1 because curses reserves pair 0 for the default colours. Attribute 0x1E has
// background 1 and foreground 14, so it gives 1 + 16 + 14 = 31. Bit 7 is masked off here, as
// DrawCell turns it into blinking. The constructor's loop inverts this formula, so the two must
// change together.
int PairOf(std::uint8_t attr) { return 1 + ((attr >> 4) & 7) * 16 + (attr & 15); }

// A 6-bit rgbRGB value's component: the capital bit counts two thirds, the small one third.
short Component(std::uint8_t value, int highBit, int lowBit) {
  // The level runs from 0 to 3 and is scaled to the 0-1000 range of init_color: the small bit
  // alone gives 333, the capital bit alone 666, both 1000.
  int level = ((value >> highBit) & 1) * 2 + ((value >> lowBit) & 1);
  return static_cast<short>(level * 1000 / 3);
}

// The ACS_ names read a table that curses fills at start-up, so this works only after initscr and
// cannot become a constant table.
chtype AcsOf(LineGlyph glyph) {
  switch (glyph) {
    case LineGlyph::kUpperLeft:
      return ACS_ULCORNER;
    case LineGlyph::kUpperRight:
      return ACS_URCORNER;
    case LineGlyph::kLowerLeft:
      return ACS_LLCORNER;
    case LineGlyph::kLowerRight:
      return ACS_LRCORNER;
    case LineGlyph::kHorizontal:
      return ACS_HLINE;
    case LineGlyph::kVertical:
      return ACS_VLINE;
    case LineGlyph::kLeftTee:
      return ACS_LTEE;
    case LineGlyph::kRightTee:
      return ACS_RTEE;
    case LineGlyph::kBottomTee:
      return ACS_BTEE;
    case LineGlyph::kTopTee:
      return ACS_TTEE;
    case LineGlyph::kCross:
      return ACS_PLUS;
    case LineGlyph::kShade:
      return ACS_CKBOARD;
    case LineGlyph::kBlock:
      return ACS_BLOCK;
    case LineGlyph::kNone:
      break;
  }
  return ' ';
}

bool FitsTheGrid() { return LINES >= TextScreen::kRows && COLS >= TextScreen::kCols; }

// Instead of a grid cut at the terminal's edges; broken between words to fit.
void ShowTooSmall() {
  erase();
  const std::string text = "This terminal is " + std::to_string(COLS) + " x " +
                           std::to_string(LINES) + "; Vorkel needs at least " +
                           std::to_string(TextScreen::kCols) + " x " +
                           std::to_string(TextScreen::kRows) + ". Please make it larger.";
  int row = 0;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    // For the last word find returns npos, which min cuts to the text's length; start then passes
    // the end and the loop stops.
    std::size_t end = std::min(text.find(' ', start), text.size());
    std::string word = text.substr(start, end - start);
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > COLS) {
      mvaddnstr(row++, 0, line.c_str(), COLS);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  mvaddnstr(row, 0, line.c_str(), COLS);
  refresh();
}

}  // namespace

CursesDisplay::CursesDisplay() {
  // Must precede initscr, since ncurses takes its character handling from the locale; nl_langinfo
  // below reads the same setting.
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  // Milliseconds curses waits after an Escape byte for the rest of a key sequence; the long
  // default would make a lone Escape feel stuck.
  set_escdelay(25);
  initscr();
  open_ = true;
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  // Makes get_wch return ERR at once when no key is waiting, which CursesKeyboard relies on to
  // report no key and to end an escape sequence.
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

bool CursesDisplay::ShowsColour() const { return open_ && has_colors(); }

bool CursesDisplay::SetPalette(const std::array<std::uint8_t, 16>& palette) {
  if (!open_ || !has_colors() || !can_change_color() || COLORS < 16) return false;
  for (int colour = 0; colour < 16; ++colour) {
    // Bits 2 and 5 are red, 1 and 4 green, 0 and 3 blue. The value 0x14 has bits 4 and 2 set, so
    // red is 666, green 333 and blue 0, a brown.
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
  // Pairs the terminal lacks were never defined, so such cells take the default colours: with 64
  // pairs, attribute 0x3F asks for pair 64 and gets 0.
  if (pair >= COLOR_PAIRS) pair = 0;
  if (!sixteenColours_ && (cell.attr & 8) != 0) attrs |= A_BOLD;
  if ((cell.attr & 0x80) != 0) attrs |= A_BLINK;
  if (const LineGlyph glyph = LineGlyphOf(cell.ch); !utf8_ && glyph != LineGlyph::kNone) {
    mvaddch(row - 1, col - 1, AcsOf(glyph) | attrs | static_cast<chtype>(COLOR_PAIR(pair)));
    return;
  }
  wchar_t text[2] = {static_cast<wchar_t>(kCp437ToUnicode[cell.ch]), L'\0'};
  cchar_t shown;
  setcchar(&shown, text, attrs, static_cast<short>(pair), nullptr);
  mvadd_wch(row - 1, col - 1, &shown);  // the bottom-right cell reports ERR, yet is drawn
}

void CursesDisplay::Present(const TextScreen& screen) {
  if (!open_) return;
  if (LINES != shownLines_ || COLS != shownCols_) {
    // Resized: everything is drawn again, on a cleared terminal.
    shownLines_ = LINES;
    // Both sizes start at 0, so the first Present also takes this path and draws the whole grid.
    shownCols_ = COLS;
    last_.reset();
    tooSmallShown_ = false;
    clear();
  }
  if (!FitsTheGrid()) {
    if (!tooSmallShown_) ShowTooSmall();
    tooSmallShown_ = true;
    // Kept so that Close can still print the newest grid although it was never drawn.
    unshown_ = screen;
    return;
  }
  unshown_.reset();
  tooSmallShown_ = false;
  for (int row = 1; row <= TextScreen::kRows; ++row)
    for (int col = 1; col <= TextScreen::kCols; ++col)
      if (!last_ || !(last_->At(row, col) == screen.At(row, col)))
        DrawCell(row, col, screen.At(row, col));
  // A cursor reaching the top half of the cell is the PC's block cursor.
  curs_set(!screen.CursorVisible() ? 0 : screen.CursorStart() < 4 ? 2 : 1);
  // Comes after the drawing, because each cell written moves the curses cursor.
  move(screen.CursorRow() - 1, screen.CursorCol() - 1);
  refresh();
  last_ = screen;
}

void CursesDisplay::Close(bool keepScreen) {
  if (!open_) return;
  // Cleared first, so the destructor's Close(false) does nothing after an explicit Close.
  open_ = false;
  const char* leaveAlternate = tigetstr(const_cast<char*>("rmcup"));
  // tigetstr returns null for an absent capability and -1 for a name that is not a string
  // capability; neither may be dereferenced.
  bool alternateScreen = leaveAlternate != nullptr &&
                         leaveAlternate != reinterpret_cast<char*>(-1) && *leaveAlternate != '\0';
  if (keepScreen && !alternateScreen) {
    move(LINES > TextScreen::kRows ? TextScreen::kRows : LINES - 1, 0);
    refresh();
  }
  curs_set(1);
  endwin();
  if (keepScreen && !alternateScreen && LINES <= TextScreen::kRows) std::fputs("\n", stdout);
  const std::optional<TextScreen>& latest = unshown_ ? unshown_ : last_;
  // Leaving the alternate screen in endwin takes the drawn frame away, so the text copy has to be
  // written after it.
  if (keepScreen && alternateScreen && latest) {
    std::string frame = FrameAsAnsi(*latest);
    std::fwrite(frame.data(), 1, frame.size(), stdout);
    std::fflush(stdout);
  }
}

}  // namespace vorkel::platform
