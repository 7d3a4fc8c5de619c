// The help window from VORKUTIL.HLP: its lines, its window, a missing file, odd files.
#include "utility/help_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/support/settings.h"
#include "common/support/status.h"
#include "platform/keyboard.h"
#include "support/utility_test.h"
#include "utility/main_screen.h"
#include "utility/screen_template.h"
#include "utility/utility_state.h"
#include "utility/windows.h"

namespace vorkel::utility {
namespace {

using Lines = std::vector<std::string>;

// Checks how the help text is cut into lines and how ShowHelp puts them in a window over the main
// screen. HelpLines is tested alone on strings; the window tests write VORKUTIL.HLP below the home
// directory, queue the key that closes a page and then read the screen grid. Rows and columns of
// the grid count from 1. Numbered makes texts whose lines say their own number, so a test can tell
// where a page or the file was cut.
std::string Numbered(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "Line " + std::to_string(i) + "\r\n";
  return text;
}

TEST(HelpLinesTest, LinesAsTheyAreShown) {
  // Tabs depend on the column reached: "ab" is filled up to 8 so that c stands in column 9, and d
  // follows in column 17. The binary case gives its length of 4, since a zero byte would otherwise
  // end the string.
  const struct {
    const char* name;
    std::string text;
    Lines lines;
  } kCases[] = {
      {"CR LF, LF and CR all end lines", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"empty lines at the end are dropped, inner ones kept",
       "a\r\n\r\nb\r\n\r\n\r\n",
       {"a", "", "b"}},
      {"tabs go to every eighth column", "ab\tc\td", {"ab      c       d"}},
      {"a line is cut to 70 characters",
       std::string(10'000, 'w') + "\nnext",
       {std::string(70, 'w'), "next"}},
      {"30 lines give the first 25", Numbered(30),
       Lines{"Line 1",  "Line 2",  "Line 3",  "Line 4",  "Line 5",  "Line 6",  "Line 7",
             "Line 8",  "Line 9",  "Line 10", "Line 11", "Line 12", "Line 13", "Line 14",
             "Line 15", "Line 16", "Line 17", "Line 18", "Line 19", "Line 20", "Line 21",
             "Line 22", "Line 23", "Line 24", "Line 25"}},
      {"binary bytes stay as characters",
       std::string("\x01\x00\xFF\x1B", 4),
       {std::string("\x01\x00\xFF\x1B", 4)}},
      {"an empty file has no lines", "", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HelpLines(c.text), c.lines);
  }
}

class HelpWindowTest : public test::UtilityTest {
 protected:
  void SetUp() override {
    // The override replaces the base SetUp, so it has to be called for the fixture to be prepared.
    UtilityTest::SetUp();
    // The slash at the end matters: the file name is put directly behind this path, as the text
    // for a missing file shows.
    support::Cfg.HomeDir = Path("VORKEL/");
    MakeDir("VORKEL");
    support::Status.SoundLevel = 0;
    Utility.TitleDate = "23DEC26";
    // The window needs a drawn screen beneath it, as the tests check which parts of that screen
    // are changed and which are left.
    DrawMainScreen(platform::key::kF3);
  }
};

TEST_F(HelpWindowTest, WindowFitsTheLinesAndWaitsForAKey) {
  WriteFile("VORKEL/VORKUTIL.HLP", "First line\r\nA longer second line\r\n\r\n");
  keys().Push('x');
  ShowHelp();
  // The one key was used and no further one was asked for, so two lines make a single page.
  EXPECT_EQ(keys().Pending(), 0u);
  EXPECT_EQ(keys().RanDry(), 0);
  // Two lines: rows 4 to 7; the longest is 20: columns 5 to 32.
  EXPECT_EQ(Text(4, 5, 28), "\xC9\xCD[ VORKUTIL HELP WINDOW ]\xCD\xBB");
  EXPECT_EQ(Text(5, 5, 28), "\xBA   First line" + std::string(13, ' ') + "\xBA");
  EXPECT_EQ(Text(6, 9, 20), "A longer second line");
  EXPECT_EQ(Text(7, 5, 28), "\xC8" + std::string(26, '\xCD') + "\xBC");
  EXPECT_EQ(Attr(6, 9), SlotAttr(support::kColourWindowText));
  EXPECT_EQ(Attr(7, 5), SlotAttr(support::kColourFrame));
  // Row 8 and column 33 lie one past the window's lower right corner, where its shadow falls.
  EXPECT_EQ(Attr(8, 33), kShadowAttr);
  EXPECT_EQ(Text(22, 23, 7), "NetWork") << "the section name is gone from line 22";
  EXPECT_EQ(Attr(22, 23), SlotAttr(support::kColourMenu));
}

TEST_F(HelpWindowTest, TwentyFiveLinesOfThirtyComeInTwoPages) {
  WriteFile("VORKEL/VORKUTIL.HLP", Numbered(30));
  // Keeps the window rows of each page when its key is read.
  struct PageKeyboard : platform::Keyboard {
    const platform::TextScreen* screen;
    std::vector<std::string> pages;
    int ReadKey() override {
      std::string page;
      for (int row = 4; row <= 24; ++row) page += screen->RowText(row) + "\n";
      pages.push_back(page);
      return 'x';
    }
  } pageKeys;
  pageKeys.screen = &screen();
  services().keyboard = &pageKeys;
  // The keyboard is exchanged first and the services are then installed again, before ShowHelp
  // reads from it.
  Reinstall();
  ShowHelp();
  ASSERT_EQ(pageKeys.pages.size(), 2u);
  const auto rowOf = [](const std::string& page, int row) {
    // A stored row is 80 characters and a line break, and the first one stored is row 4, so row 5
    // starts at offset 81. Offsets in a row count from 0: 8 is column 9, and 4 is column 5.
    return page.substr(static_cast<std::size_t>(row - 4) * 81, 80);
  };
  // 18 lines on rows 5 to 22, the frame's bottom on row 23.
  EXPECT_EQ(rowOf(pageKeys.pages[0], 5).substr(8, 6), "Line 1");
  EXPECT_EQ(rowOf(pageKeys.pages[0], 22).substr(8, 7), "Line 18");
  EXPECT_EQ(rowOf(pageKeys.pages[0], 23).substr(4, 1), "\xC8");
  EXPECT_EQ(rowOf(pageKeys.pages[0], 24).substr(23, 33), " < Press any <KEY> to continue > ");
  // The rest, lines 19 to 25, and never line 26.
  EXPECT_EQ(rowOf(pageKeys.pages[1], 5).substr(8, 7), "Line 19");
  EXPECT_EQ(rowOf(pageKeys.pages[1], 11).substr(8, 7), "Line 25");
  EXPECT_EQ(rowOf(pageKeys.pages[1], 12).substr(4, 1), "\xC8");
  EXPECT_EQ(pageKeys.pages[1].find("Line 26"), std::string::npos);
}

TEST_F(HelpWindowTest, LongLinesAndBinaryBytesStayInsideTheWindow) {
  // The zero byte needs the explicit length of 8. The 0x1A must not end the text either, as "bin"
  // is expected behind it.
  std::string text = std::string(10'000, 'L') + "\r\n" + std::string("\x07\x00\x1A\xFE bin", 8);
  WriteFile("VORKEL/VORKUTIL.HLP", text);
  keys().Push('x');
  const std::string row1Before = Row(1);
  ShowHelp();
  // 70 characters from column 9 end at 78; the frame is cut at column 80.
  EXPECT_EQ(Text(5, 9, 70), std::string(70, 'L'));
  // The usual three blanks before the right frame shrink to one here, because the frame may not
  // pass column 80.
  EXPECT_EQ(Text(5, 79, 2), " \xBA");
  EXPECT_EQ(Text(6, 9, 8), std::string("\x07\x00\x1A\xFE bin", 8));
  // The short line ends at column 16, and blanks fill the rest up to 78.
  EXPECT_EQ(Text(6, 17, 62), std::string(62, ' '));
  EXPECT_EQ(Row(1), row1Before);
  EXPECT_EQ(Text(7, 5, 1), "\xC8");
}

TEST_F(HelpWindowTest, AFileOfOneEndlessLineIsReadOnlyInPart) {
  // The line break comes after 2 MiB, beyond the part that is read, so "Second" does not become a
  // line and the frame closes on row 6.
  WriteFile("VORKEL/VORKUTIL.HLP", std::string(2 << 20, 'x') + "\nSecond\n");
  keys().Push('x');
  ShowHelp();
  EXPECT_EQ(Text(5, 9, 70), std::string(70, 'x'));
  EXPECT_EQ(Text(6, 5, 1), "\xC8") << "one line: what follows the first MiB is not read";
}

TEST_F(HelpWindowTest, AMissingFileShowsItsMessageAndLeavesTheScreen) {
  const std::string before = Row(22);
  keys().Push('x');  // pressed during the message: used up
  ShowHelp();
  const std::string message = "< " + Path("VORKEL/") + "VORKUTIL.HLP Not Found! >";
  EXPECT_NE(Row(24).find(" " + message + " "), std::string::npos) << Row(24);
  // find counts from 0 and Attr takes columns from 1, hence the + 1.
  EXPECT_EQ(Attr(24, static_cast<int>(Row(24).find('<')) + 1), SlotAttr(support::kColourError));
  EXPECT_EQ(Row(22), before) << "the section name stays";
  // Row 4, where the window would have its top, still shows the template.
  EXPECT_EQ(Row(4), TemplateLine(4));
  EXPECT_TRUE(support::Status.StatusMessage.empty());
}

TEST_F(HelpWindowTest, TheFileIsAlsoFoundAlongPath) {
  MakeDir("BIN");
  WriteFile("BIN/VORKUTIL.HLP", "From the path\r\n");
  // The home directory has no help file in this test, so the text can come from BIN alone.
  env().Set("PATH", Path("BIN"));
  keys().Push('x');
  ShowHelp();
  EXPECT_EQ(Text(5, 9, 13), "From the path");
  // The failed look in the home directory must not leave a message or an error behind once the
  // file is found.
  EXPECT_TRUE(support::Status.StatusMessage.empty());
  EXPECT_EQ(support::Status.ErrorStatus, 0);
}

}  // namespace
}  // namespace vorkel::utility
