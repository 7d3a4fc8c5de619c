// Framed windows with shadows and saved areas, read back from the screen grid.
#include "utility/windows.h"

#include <gtest/gtest.h>

#include <string>

#include "common/support/status.h"
#include "support/utility_test.h"

namespace vorkel::utility {
namespace {

// The fixture fills the screen with dots in an attribute no slot uses, each test draws or saves
// something there, and the characters and attributes are read back cell by cell. Coordinates are
// 1-based rows and columns on a grid of 25 by 80. The tests look at the cells just outside a
// window as well as at its own, so that a window one column or row too large shows up. Tests that
// loop over a table of windows refill the screen for each case, because an earlier window would
// otherwise stay in the cells expected to be background.
class WindowsTest : public test::UtilityTest {
 protected:
  void SetUp() override {
    UtilityTest::SetUp();
    FillDots();
  }
  // A screen of dots in a colour no slot uses, so that every change shows.
  void FillDots() {
    screen().SetColour(2, 7);
    screen().Clear();
    for (int row = 1; row <= 25; ++row) {
      // Each row is located on its own, so the fill does not rely on where the cursor goes after a
      // print of 80 columns.
      screen().Locate(row, 1);
      screen().Print(std::string(80, '.'));
    }
  }
  static constexpr std::uint8_t kBackground = platform::MakeAttr(2, 7);
};

TEST_F(WindowsTest, DoubleFrameWithTitleAndBlankInside) {
  // Columns 10 to 30 make a row of 21 cells with 19 inside. The five characters of the title are
  // centred: (21 - 5) / 2 = 8 cells, a corner and seven bars, stand on either side.
  DrawWindow("[ T ]", kDoubleFrame, 4, 10, 8, 30, false, support::kColourFrame,
             support::kColourWindowText);
  EXPECT_EQ(Text(4, 10, 21),
            "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD[ T ]\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(Text(5, 10, 21), "\xBA" + std::string(19, ' ') + "\xBA");
  EXPECT_EQ(Text(8, 10, 21), "\xC8" + std::string(19, '\xCD') + "\xBC");
  EXPECT_EQ(Text(3, 10, 21), std::string(21, '.')) << "nothing above";
  EXPECT_EQ(Text(9, 10, 21), std::string(21, '.')) << "nothing below without a shadow";
  EXPECT_EQ(Attr(4, 10), SlotAttr(support::kColourFrame));
  EXPECT_EQ(Attr(6, 30), SlotAttr(support::kColourFrame));
  EXPECT_TRUE(AllAttr(6, 11, 29, SlotAttr(support::kColourWindowText)));
  // Drawing leaves the cursor on the first inside row, one blank in from the frame: row 4 + 1,
  // column 10 + 2.
  EXPECT_EQ(screen().CursorRow(), 5);
  EXPECT_EQ(screen().CursorCol(), 12);
}

TEST_F(WindowsTest, FrameSetsAndBoundsAreMended) {
  const struct {
    const char* name;
    std::string_view set;
    int top, left, bottom, right;
    int wantTop, wantLeft, wantBottom, wantRight;
    char wantCorner;
  } kCases[] = {
      {"a short set is the single-line set", "ab", 3, 3, 6, 9, 3, 3, 6, 9, '\xDA'},
      {"left and top below 1 become 1", kDoubleFrame, -2, 0, 5, 9, 1, 1, 5, 9, '\xC9'},
      {"right and bottom 0 become 80 and 25", kDoubleFrame, 20, 70, 0, 0, 20, 70, 25, 80, '\xC9'},
      {"right and bottom past the screen", kDoubleFrame, 20, 70, 40, 99, 20, 70, 25, 80, '\xC9'},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    FillDots();
    DrawWindow("", c.set, c.top, c.left, c.bottom, c.right, false, support::kColourFrame,
               support::kColourWindowText);
    EXPECT_EQ(static_cast<char>(screen().At(c.wantTop, c.wantLeft).ch), c.wantCorner);
    EXPECT_EQ(Attr(c.wantBottom, c.wantRight), SlotAttr(support::kColourFrame));
    // The cell diagonally inside the corner must already be window text, which proves the frame is
    // one cell thick at the mended bounds.
    EXPECT_EQ(Attr(c.wantBottom - 1, c.wantRight - 1), SlotAttr(support::kColourWindowText));
    // A window that reaches column 80 has no neighbour to read on its right; the row check below
    // does the same for row 25.
    if (c.wantRight < 80) {
      EXPECT_EQ(Attr(c.wantTop, c.wantRight + 1), kBackground);
    }
    if (c.wantBottom < 25) {
      EXPECT_EQ(Attr(c.wantBottom + 1, c.wantLeft), kBackground);
    }
  }
}

TEST_F(WindowsTest, ALongTitleIsCutBetweenTheCorners) {
  // Twelve columns leave ten between the corners. One bar stays on the left and the title is cut
  // to its first nine characters.
  DrawWindow("[ A TITLE FAR TOO LONG ]", kDoubleFrame, 2, 1, 5, 12, false, support::kColourFrame,
             support::kColourWindowText);
  EXPECT_EQ(Text(2, 1, 12), "\xC9\xCD[ A TITLE\xBB");
}

TEST_F(WindowsTest, ShadowFallsRightOrLeftAndOnlyColours) {
  const struct {
    const char* name;
    int left, right;
    int bandFirst, bandLast;      // the columns of the side band, rows 6 to 9
    int bottomFirst, bottomLast;  // the columns shaded on row 10
  } kCases[] = {
      {"left edge at 40 or less: on the right", 10, 30, 31, 32, 12, 32},
      {"left edge past 40: on the left", 45, 70, 43, 44, 43, 68},
      {"cut at the right edge of the screen", 30, 79, 80, 80, 32, 80},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    FillDots();
    DrawWindow("", kDoubleFrame, 5, c.left, 9, c.right, true, support::kColourFrame,
               support::kColourWindowText);
    // The side band starts one row below the window's top. The shadow on row 10 is the window's
    // width moved two columns, so 10 to 30 gives 12 to 32, and 45 to 70 gives 43 to 68.
    for (int row = 6; row <= 9; ++row)
      EXPECT_TRUE(AllAttr(row, c.bandFirst, c.bandLast, kShadowAttr)) << row;
    EXPECT_TRUE(AllAttr(10, c.bottomFirst, c.bottomLast, kShadowAttr));
    EXPECT_EQ(Text(10, c.bottomFirst, 1), ".") << "the characters stay";
    EXPECT_EQ(Attr(5, c.bandFirst), c.bandFirst >= c.left && c.bandFirst <= c.right
                                        ? SlotAttr(support::kColourFrame)
                                        : kBackground)
        << "the top row casts none";
    if (c.bottomFirst > 1) {
      EXPECT_EQ(Attr(10, c.bottomFirst - 1), kBackground);
    }
    // The third case is shaded up to column 80, so there is no cell after it to compare.
    if (c.bottomLast < 80) {
      EXPECT_EQ(Attr(10, c.bottomLast + 1), kBackground);
    }
  }
}

TEST_F(WindowsTest, AShadowBelowTheLastRowIsLeftOut) {
  DrawWindow("", kDoubleFrame, 20, 5, 25, 30, true, support::kColourFrame,
             support::kColourWindowText);
  // The bottom shadow would fall on row 26, which does not exist, but the side band must still run
  // down to row 25.
  EXPECT_TRUE(AllAttr(21, 31, 32, kShadowAttr));
  EXPECT_EQ(Attr(25, 31), kShadowAttr);
}

TEST_F(WindowsTest, SavedAreaComesBackAfterAWindow) {
  platform::ScreenArea area;
  // The area reaches one row and two columns past the window drawn below, to take in its shadow as
  // well.
  ASSERT_TRUE(SaveArea(3, 14, 23, 67, area));
  const std::string before = Row(10);
  DrawWindow("[ COLORS ]", kDoubleFrame, 3, 14, 22, 65, true, support::kColourFrame,
             support::kColourWindowText);
  // Without this check the test would also pass if the window had never changed row 10.
  ASSERT_NE(Row(10), before);
  RestoreArea(area);
  EXPECT_EQ(Row(10), before);
  // Row 23 holds only shadow, which keeps the characters, so the attributes alone can tell that it
  // was restored.
  EXPECT_TRUE(AllAttr(23, 14, 67, kBackground));
}

TEST_F(WindowsTest, SavingOutsideTheScreenIsADimensionError) {
  // In order: a top of 0, a bottom past 25, a right edge past 80, a bottom above the top, and a
  // right edge before the left.
  const struct {
    int top, left, bottom, right;
  } kCases[] = {{0, 1, 5, 5}, {1, 1, 26, 5}, {1, 1, 5, 81}, {5, 5, 4, 9}, {5, 9, 6, 8}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.top) + "," + std::to_string(c.left) + "," +
                 std::to_string(c.bottom) + "," + std::to_string(c.right));
    // The status is shared by the whole program, so it is emptied to make sure the message comes
    // from this case's call.
    support::Status.StatusMessage.clear();
    platform::ScreenArea area;
    EXPECT_FALSE(SaveArea(c.top, c.left, c.bottom, c.right, area));
    EXPECT_TRUE(area.Empty());
    EXPECT_EQ(support::Status.StatusMessage, "< Dimension Error! >");
  }
}

TEST_F(WindowsTest, ClearRowsFillsWholeRowsAndPutsTheCursorBack) {
  screen().Locate(3, 7);
  ClearRowsInSlot(24, 25, support::kColourNormal);
  EXPECT_EQ(Row(24), std::string(80, ' '));
  EXPECT_EQ(Row(25), std::string(80, ' '));
  EXPECT_TRUE(AllAttr(25, 1, 80, SlotAttr(support::kColourNormal)));
  // The row just above the range shows that clearing starts no earlier than asked.
  EXPECT_EQ(Row(23), std::string(80, '.'));
  EXPECT_EQ(screen().CursorRow(), 3);
  EXPECT_EQ(screen().CursorCol(), 7);
}

}  // namespace
}  // namespace vorkel::utility
