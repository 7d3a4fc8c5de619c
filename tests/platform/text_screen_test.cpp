// The 80x25 grid: printing, wrapping at column 80, dropping past row 25, saving areas.
#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace vorkel::platform {
namespace {

// Every cell different from its neighbours, in character and colour, so that an area put back
// one row or column off, or cut short, shows.
void Paint(TextScreen& screen, char base) {
  // Rows and columns count from 1. The character moves on by 1 per column and 3 per row, modulo
  // 20. Base 'a' gives 'a' to 't' and 'A' gives 'A' to 'T', so two paintings with these bases
  // differ in every cell: the first is 'e' in one and 'E' in the other.
  for (int row = 1; row <= TextScreen::kRows; ++row)
    for (int col = 1; col <= TextScreen::kCols; ++col)
      screen.At(row, col) =
          Cell{static_cast<std::uint8_t>(base + (row * 3 + col) % 20), MakeAttr(row % 16, col % 8)};
}

// Cells that are not what a restore of rows top..bottom, columns left..right should leave:
// before's cells inside the rectangle, after's outside it.
int WrongCells(const TextScreen& screen, const TextScreen& before, const TextScreen& after, int top,
               int left, int bottom, int right) {
  int wrong = 0;
  for (int row = 1; row <= TextScreen::kRows; ++row)
    for (int col = 1; col <= TextScreen::kCols; ++col) {
      // With the corners 0, 0, -1, -1 no cell is inside, so the whole screen is expected to equal
      // after.
      const bool inside = row >= top && row <= bottom && col >= left && col <= right;
      if (screen.At(row, col) != (inside ? before : after).At(row, col)) ++wrong;
    }
  return wrong;
}

TEST(TextScreenTest, PrintsInCurrentColourAndMovesCursor) {
  TextScreen screen;
  screen.Locate(21, 10);
  screen.SetColour(14, 4);
  screen.Print("Hello");
  // Column 10 is index 9. The five letters fill columns 10 to 14, which leaves the cursor at 15
  // and that cell in its initial colour.
  EXPECT_EQ(screen.RowText(21).substr(9, 5), "Hello");
  EXPECT_EQ(screen.RowText(21).size(), 80u);
  EXPECT_EQ(screen.At(21, 10).attr, MakeAttr(14, 4));
  EXPECT_EQ(screen.At(21, 15).attr, MakeAttr(7, 0));
  EXPECT_EQ(screen.CursorRow(), 21);
  EXPECT_EQ(screen.CursorCol(), 15);
}

TEST(TextScreenTest, WrapsPastColumn80AndDropsPastRow25) {
  TextScreen screen;
  screen.Locate(3, 78);
  // A, B and C take columns 78 to 80; D and E go on in columns 1 and 2 of the next row, with the
  // cursor at 3.
  screen.Print("ABCDE");
  EXPECT_EQ(screen.RowText(3).substr(77), "ABC");
  EXPECT_EQ(screen.RowText(4).substr(0, 3), "DE ");
  EXPECT_EQ(screen.CursorRow(), 4);
  EXPECT_EQ(screen.CursorCol(), 3);

  screen.Locate(25, 79);
  // x and y fill the last two cells, and z has no row 26 to go to.
  screen.Print("xyz");
  EXPECT_EQ(screen.RowText(25).substr(78), "xy");
  EXPECT_EQ(screen.RowText(1), std::string(80, ' '));  // nothing scrolled or wrapped to the top
  // Running off the end must not block later output once the cursor is placed on the grid again.
  screen.Locate(25, 1);
  screen.Print("q");
  EXPECT_EQ(screen.At(25, 1).ch, 'q');
}

TEST(TextScreenTest, ClearFillsWithCurrentColourAndHomesCursor) {
  TextScreen screen;
  screen.Locate(10, 10);
  screen.Print("x");
  screen.SetColour(7, 1);
  screen.Clear();
  // Clearing sets the colour of the blanks as well, so the earlier colour does not show through.
  EXPECT_EQ(screen.At(10, 10), (Cell{' ', MakeAttr(7, 1)}));
  EXPECT_EQ(screen.At(25, 80).attr, MakeAttr(7, 1));
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorCol(), 1);
}

TEST(TextScreenTest, NewLineStaysOnLastRowAndVersionGrows) {
  TextScreen screen;
  std::uint64_t before = screen.Version();
  screen.Locate(25, 40);
  // On the last row only the column changes, since there is no row below and the grid does not
  // scroll.
  screen.NewLine();
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorCol(), 1);
  EXPECT_GT(screen.Version(), before);
  before = screen.Version();
  // A write through the reference that At returns has to count as a change too, though no printing
  // method is called.
  screen.At(2, 2).ch = 'z';
  EXPECT_GT(screen.Version(), before);
}

TEST(TextScreenTest, RestoredAreaBringsBackWhatLayUnderTheWindow) {
  TextScreen screen;
  Paint(screen, 'a');
  // This copy supplies the expected cells inside the rectangle, and the later copy those outside
  // it.
  const TextScreen before = screen;
  const ScreenArea saved = screen.SaveArea(3, 14, 23, 66);
  Paint(screen, 'A');  // the window drawn over it, and more
  // Colour and cursor are changed after the save, so a restore that brought back the old ones
  // would be noticed.
  screen.SetColour(14, 4);
  screen.Locate(22, 25);
  const TextScreen after = screen;
  const std::uint64_t version = screen.Version();

  screen.RestoreArea(saved);
  EXPECT_EQ(WrongCells(screen, before, after, 3, 14, 23, 66), 0);
  // The restore changes cells, so the version must grow for anyone who watches it to notice.
  EXPECT_GT(screen.Version(), version);
  EXPECT_EQ(screen.CursorRow(), 22);
  EXPECT_EQ(screen.CursorCol(), 25);
  EXPECT_EQ(screen.CurrentAttr(), MakeAttr(14, 4));
}

// Areas are cut to the grid: -2, 0 to 3, 4 becomes 1, 1 to 3, 4, and 24, 78 to 26, 81 ends at 25,
// 80. A rectangle that is wholly outside or upside down gives an empty area.
TEST(TextScreenTest, SavedAreaIsThePartOfTheRectangleOnTheGrid) {
  const struct {
    const char* what;
    int top, left, bottom, right;
    bool empty;
    int savedTop, savedLeft, savedBottom, savedRight;
  } kTestCase[] = {
      {"one cell", 7, 9, 7, 9, false, 7, 9, 7, 9},
      {"the whole grid", 1, 1, 25, 80, false, 1, 1, 25, 80},
      {"before the top left corner", -2, 0, 3, 4, false, 1, 1, 3, 4},
      {"a shadow past the bottom right", 24, 78, 26, 81, false, 24, 78, 25, 80},
      {"past every edge", -5, -5, 99, 99, false, 1, 1, 25, 80},
      {"below the grid", 26, 1, 27, 80, true, 0, 0, -1, -1},
      {"right of the grid", 5, 81, 6, 90, true, 0, 0, -1, -1},
      {"bottom above top", 9, 9, 8, 20, true, 0, 0, -1, -1},
  };
  for (const auto& c : kTestCase) {
    SCOPED_TRACE(c.what);
    TextScreen screen;
    Paint(screen, 'a');
    const TextScreen before = screen;
    const ScreenArea saved = screen.SaveArea(c.top, c.left, c.bottom, c.right);
    Paint(screen, 'A');
    const TextScreen after = screen;
    // Empty areas are restored as well, and that must change nothing.
    screen.RestoreArea(saved);
    EXPECT_EQ(saved.Empty(), c.empty);
    // The corners of an empty area are left unchecked; its 0, 0, -1, -1 only tells WrongCells to
    // expect no restored cell.
    if (!c.empty) {
      EXPECT_EQ(saved.Top(), c.savedTop);
      EXPECT_EQ(saved.Left(), c.savedLeft);
      EXPECT_EQ(saved.Bottom(), c.savedBottom);
      EXPECT_EQ(saved.Right(), c.savedRight);
    }
    EXPECT_EQ(
        WrongCells(screen, before, after, c.savedTop, c.savedLeft, c.savedBottom, c.savedRight), 0);
  }
}

}  // namespace
}  // namespace vorkel::platform
