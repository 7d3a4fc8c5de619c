// The main screen: template, title line, F-key line, section names and the clock.
#include "utility/main_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.h"
#include "support/utility_test.h"
#include "utility/screen_template.h"
#include "utility/utility_state.h"

namespace vorkel::utility {
namespace {

using namespace platform::key;

TEST(ScreenTemplateTest, EveryLineIsFramedAndEightyWide) {
  for (int line = 0; line <= 26; ++line) {
    SCOPED_TRACE(line);
    const std::string text = TemplateLine(line);
    // An ASSERT, because text[1] below can only be read once the line is known to be long enough.
    ASSERT_EQ(text.size(), 80u);
    const bool horizontal = line == 1 || line == 3 || line == 21 || line == 23;
    EXPECT_EQ(text[1] == '\xCD', horizontal);
  }
  EXPECT_EQ(TemplateLine(1).front(), '\xC9');
  EXPECT_EQ(TemplateLine(1).back(), '\xBB');
  EXPECT_EQ(TemplateLine(23).front(), '\xC8');
  EXPECT_EQ(TemplateLine(23).back(), '\xBC');
  EXPECT_EQ(TemplateLine(12), "\xBA" + std::string(78, ' ') + "\xBA");
  EXPECT_EQ(TemplateLine(2).substr(25, 30), kTitle);
}

TEST(ScreenTemplateTest, KeyLineHasTheKeysBetweenRunsOfLines) {
  const std::string line = TemplateLine(kKeyLine);
  EXPECT_EQ(line.front(), '\xCC');
  EXPECT_EQ(line.back(), '\xB9');
  // Each key name starts where its highlighted letters go, one column right of the "<".
  const struct {
    const char* key;
    int column;
  } kCases[] = {{"<F1>", 6},  {"<F2>", 15}, {"<F3>", 25}, {"<F4>", 36},
                {"<F5>", 49}, {"<F6>", 61}, {"<Esc>", 72}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    // The columns count from 1 and point at the letter after the "<", while find counts from 0.
    // The F of <F1> is in column 6, so its "<" is in column 5, which is index 4.
    EXPECT_EQ(line.find(c.key), static_cast<std::size_t>(c.column - 2));
  }
  EXPECT_EQ(line.substr(1, 3), std::string(3, '\xCD'));
  EXPECT_EQ(line.substr(75, 4), std::string(4, '\xCD'));
}

class MainScreenTest : public test::UtilityTest {
 protected:
  void SetUp() override {
    UtilityTest::SetUp();
    // These tests draw the screen without StartUtility, which otherwise fills in the date for the
    // title line.
    Utility.TitleDate = "23DEC26";
  }
};

TEST_F(MainScreenTest, TitleLineAndKeyNamesInTheHighlightSlot) {
  DrawMainScreen(0);
  EXPECT_EQ(Text(2, 6, 7), "23DEC26");
  EXPECT_EQ(Attr(2, 6), SlotAttr(support::kColourHighlight));
  EXPECT_EQ(Attr(2, 26), SlotAttr(support::kColourHighlight));
  EXPECT_EQ(Attr(2, 1), SlotAttr(support::kColourMenu));
  EXPECT_EQ(Attr(21, 6), SlotAttr(support::kColourHighlight));
  EXPECT_EQ(Attr(21, 5), SlotAttr(support::kColourMenu)) << "the \"<\" stays in slot 1";
  EXPECT_EQ(Attr(21, 74), SlotAttr(support::kColourHighlight));
  EXPECT_EQ(Attr(21, 75), SlotAttr(support::kColourMenu));
  EXPECT_EQ(Row(22), TemplateLine(22));
  EXPECT_TRUE(AllAttr(22, 1, 80, SlotAttr(support::kColourMenu)));
  // Row 2 is left out because the date is printed over its template.
  for (int row = 3; row <= 23; ++row)
    if (row != 21 && row != 22) {
      EXPECT_EQ(Row(row), TemplateLine(row)) << row;
    }
}

TEST_F(MainScreenTest, TheKeyInHandNamesTheCurrentSection) {
  const struct {
    int key;
    int column;
    const char* name;
  } kCases[] = {{kF2, 12, "Internet"},
                {kF3, 23, "Network"},
                {kF4, 33, "Newsgroups"},
                {kF5, 46, "Blocking"},
                {kF6, 57, "Sequence Nr"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    DrawMainScreen(c.key);
    const std::size_t length = std::string(c.name).size();
    EXPECT_EQ(Text(22, c.column, length), c.name);
    // The last column is inclusive: "Internet" has 8 letters, so from column 12 it covers columns
    // 12 to 19.
    EXPECT_TRUE(AllAttr(22, c.column, c.column + static_cast<int>(length) - 1,
                        SlotAttr(support::kColourWindowText)));
    EXPECT_EQ(Attr(22, c.column - 1), SlotAttr(support::kColourMenu));
  }
  // Zero, F1, Esc and a letter name no section. The loop above ended with the F6 name on the
  // screen, so a draw that did not repaint row 22 would leave that name's colour behind.
  for (int key : {0, static_cast<int>(kF1), static_cast<int>(kEscape), static_cast<int>('a')}) {
    DrawMainScreen(key);
    EXPECT_TRUE(AllAttr(22, 1, 80, SlotAttr(support::kColourMenu))) << key;
  }
}

TEST_F(MainScreenTest, TheClockShowsTheTimeWhileWaitingAndKeepsTheCursor) {
  DrawMainScreen(0);
  screen().Locate(20, 60);
  // Half a second before 10:01, so the minute has to turn during the wait instead of being right
  // from the first look.
  clock().Set("12-23-2026", 10 * 3600.0 + 59.5);
  for (int i = 0; i < 200; ++i) keys().Push(kNone);  // 200 looks: seconds pass
  keys().Push('k');
  EXPECT_EQ(WaitForKeyWithClock().code, 'k');
  EXPECT_EQ(Text(2, 68, 5), "10:01");
  EXPECT_NE(Text(2, 74, 2), "59") << "a later second than the first shown";
  EXPECT_EQ(Attr(2, 68), SlotAttr(support::kColourHighlight));
  EXPECT_EQ(screen().CursorRow(), 20);
  EXPECT_EQ(screen().CursorCol(), 60);
}

}  // namespace
}  // namespace vorkel::utility
