// The 80x25 grid: printing, wrapping at column 80, dropping past row 25.
#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace vorkel::platform {
namespace {

TEST(TextScreenTest, PrintsInCurrentColourAndMovesCursor) {
  TextScreen screen;
  screen.Locate(21, 10);
  screen.SetColour(14, 4);
  screen.Print("Hello");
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
  screen.Print("ABCDE");
  EXPECT_EQ(screen.RowText(3).substr(77), "ABC");
  EXPECT_EQ(screen.RowText(4).substr(0, 3), "DE ");
  EXPECT_EQ(screen.CursorRow(), 4);
  EXPECT_EQ(screen.CursorCol(), 3);

  screen.Locate(25, 79);
  screen.Print("xyz");
  EXPECT_EQ(screen.RowText(25).substr(78), "xy");
  EXPECT_EQ(screen.RowText(1), std::string(80, ' '));  // nothing scrolled or wrapped to the top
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
  EXPECT_EQ(screen.At(10, 10), (Cell{' ', MakeAttr(7, 1)}));
  EXPECT_EQ(screen.At(25, 80).attr, MakeAttr(7, 1));
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorCol(), 1);
}

TEST(TextScreenTest, NewLineStaysOnLastRowAndVersionGrows) {
  TextScreen screen;
  std::uint64_t before = screen.Version();
  screen.Locate(25, 40);
  screen.NewLine();
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorCol(), 1);
  EXPECT_GT(screen.Version(), before);
  before = screen.Version();
  screen.At(2, 2).ch = 'z';
  EXPECT_GT(screen.Version(), before);
}

}  // namespace
}  // namespace vorkel::platform
