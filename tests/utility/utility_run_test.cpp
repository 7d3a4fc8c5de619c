// The utility from start to end on the screen grid: start-up, the main menu, the exit.
#include "utility/start_up.h"

#include <gtest/gtest.h>

#include <string>

#include "common/support/console.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "platform/keyboard.h"
#include "support/utility_test.h"
#include "utility/main_menu.h"
#include "utility/screen_template.h"
#include "utility/utility_state.h"

namespace vorkel::utility {
namespace {

using namespace platform::key;

// Provides a home directory with just enough configuration for a start, plus a help file for the
// F1 window. The sound line says YES, so a level of 0 in a test comes from a command word, from
// another configuration or from the test itself.
class UtilityRunTest : public test::UtilityTest {
 protected:
  void SetUp() override {
    UtilityTest::SetUp();
    MakeDir("VORKEL");
    WriteFile("VORKEL/VORKEL.CFG",
              "VORKEL.CFG\r\n"
              "Sound alarms: YES\r\n"
              "VORKEL dir: C:\\VORKEL\\\r\n"
              "ListInterNet: C:\\VORKEL\\VORKEL.LST\r\n");
    WriteFile("VORKEL/VORKUTIL.HLP", "Help text\r\n");
  }
  std::string ConfigDir() { return Path("VORKEL/"); }
};

TEST_F(UtilityRunTest, StartUpReadsTheConfigurationAndSetsTheDates) {
  ASSERT_TRUE(StartUtility(ConfigDir()));
  EXPECT_EQ(support::Cfg.HomeDir, Path("VORKEL/"));
  EXPECT_EQ(Utility.TitleDate, "23DEC26");
  // The same day in two forms: day, month name and year for the title line, and year, month and
  // day in digits here.
  EXPECT_EQ(Utility.Today, "261223");
  EXPECT_EQ(Text(24, 11, 22), " VORKUTIL  Version 1.3");
  EXPECT_EQ(Attr(24, 11), SlotAttr(support::kColourPrompt));
  EXPECT_DOUBLE_EQ(support::Status.SoundLevel, 2.0);
  EXPECT_TRUE(support::Status.StatusMessage.empty());
}

TEST_F(UtilityRunTest, CommandWordsInAnyOrderAndCase) {
  const struct {
    const char* name;
    std::string line;
    // What StartUtility returns. The sound level is checked even where this is false: QUIET as the
    // first word still silences the program, although the directory after it is then not found.
    bool found;
    double soundLevel;
  } kCases[] = {
      {"directory alone", ConfigDir(), true, 2.0},
      {"quiet after the directory", ConfigDir() + " quiet", true, 0.0},
      {"QUIET before it counts, the directory must come first", "QUIET " + ConfigDir(), false, 0.0},
      {"a word inside the directory selects nothing", Path("QUIET/") + " x", false, 2.0},
  };
  // The directory exists but holds no configuration, so the last case fails for that reason, and
  // its level shows that QUIET inside a path is not taken as the command word.
  MakeDir("QUIET");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Without this, the silence or the settings of one case would carry over into the next.
    ResetProgramState();
    EXPECT_EQ(StartUtility(c.line), c.found);
    EXPECT_DOUBLE_EQ(support::Status.SoundLevel, c.soundLevel);
  }
}

TEST_F(UtilityRunTest, TheSoundLineOfTheConfigurationSilencesToo) {
  WriteFile("VORKEL/VORKEL.CFG", "VORKEL.CFG\r\nSound alarms: NO\r\n");
  ASSERT_TRUE(StartUtility(ConfigDir()));
  EXPECT_DOUBLE_EQ(support::Status.SoundLevel, 0.0);
}

TEST_F(UtilityRunTest, StartColoursAndPalettes) {
  ASSERT_TRUE(StartUtility(ConfigDir()));
  EXPECT_EQ(support::Console.DisplayKind, "EGA");
  const auto& slot4 = support::Console.ColourScheme[support::kColourText];
  EXPECT_EQ(slot4.fg, 15) << "no colour file: slot 4 at 15, 1";
  EXPECT_EQ(slot4.bg, 1);
  ASSERT_TRUE(display().PaletteAsked().has_value());
  EXPECT_EQ((*display().PaletteAsked())[5], 8) << "the utility's palette comes last";
  EXPECT_EQ((*display().PaletteAsked())[13], 38);

  ResetProgramState();
  // A display that refuses the palette counts as CGA, and the start still succeeds. Entry 5 then
  // keeps the value of the first palette asked for, which shows that the second was not tried.
  display().SetPaletteResult(false);
  ASSERT_TRUE(StartUtility(ConfigDir()));
  EXPECT_EQ(support::Console.DisplayKind, "CGA");
  EXPECT_EQ((*display().PaletteAsked())[5], 5) << "only the standard palette was tried";
}

TEST_F(UtilityRunTest, AMissingConfigurationEndsWithItsMessageOnTheScreen) {
  RunUtility(Path("NOWHERE/"));
  EXPECT_EQ(support::Status.StatusMessage, "< VORKEL.CFG not found in directory or path >");
  EXPECT_NE(Row(24).find(" < VORKEL.CFG not found in directory or path > "), std::string::npos);
  EXPECT_EQ(Row(25), std::string(80, ' '));
  // The cursor is left below the middle of the screen at the left edge, the same place as after
  // leaving the menu with Esc.
  EXPECT_EQ(screen().CursorRow(), 20);
  EXPECT_EQ(screen().CursorCol(), 1);
  EXPECT_TRUE(screen().CursorVisible());
  EXPECT_EQ(keys().RanDry(), 0) << "no key was waited for";
}

TEST_F(UtilityRunTest, EscAtTheMenuClearsTheScreen) {
  // Queued before the run because RunUtility returns only when the menu is left; the check on
  // RanDry then shows that this one key was enough.
  keys().Push(kEscape);
  RunUtility(ConfigDir());
  EXPECT_EQ(keys().RanDry(), 0);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
  EXPECT_EQ(Attr(12, 40), SlotAttr(support::kColourNormal));
  EXPECT_EQ(screen().CursorRow(), 20);
  EXPECT_EQ(screen().CursorCol(), 1);
  EXPECT_TRUE(support::Status.StatusMessage.empty());
}

// Runs the menu until its keys are used up and keeps the screen as it was at the last key.
class MenuTest : public UtilityRunTest {
 protected:
  void SetUp() override {
    UtilityRunTest::SetUp();
    ASSERT_TRUE(StartUtility(ConfigDir()));
    // Has to follow StartUtility, which sets the level from the configuration and would turn the
    // sound on again.
    support::Status.SoundLevel = 0;
  }
};

TEST_F(MenuTest, MenuPromptAndItsCursor) {
  keys().Push(kEscape);
  RunMainMenu();
  EXPECT_EQ(Text(18, 23, 41), " Use <Shift-Tab> for color configuration ");
  EXPECT_EQ(Text(20, 25, 37), "  Press <KEY> below for selection:   ");
  EXPECT_EQ(Attr(20, 25), SlotAttr(support::kColourPrompt));
  EXPECT_EQ(screen().CursorRow(), 20);
  // The prompt is 37 wide from column 25, so it ends at column 61 and the cursor stands on the
  // blank before its last one.
  EXPECT_EQ(screen().CursorCol(), 60);
  EXPECT_EQ(Row(2).substr(5, 7), "23DEC26");
  // StartUtility left the program's banner on row 24, so a blank row means that the menu cleared
  // it.
  EXPECT_EQ(Row(24), std::string(80, ' ')) << "rows 24 and 25 cleared: no banner";
}

TEST_F(MenuTest, KeysThatOpenNothingAreIgnored) {
  // Four ordinary characters, a blank among them, then an arrow and a function key without a
  // section; Esc is what ends the menu.
  keys().Type("aZ5 ");
  keys().Push(kUp);
  keys().Push(kF7);
  keys().Push(kEscape);
  RunMainMenu();
  EXPECT_EQ(keys().Pending(), 0u);
  EXPECT_EQ(keys().RanDry(), 0);
  EXPECT_EQ(Text(20, 25, 37), "  Press <KEY> below for selection:   ");
  EXPECT_EQ(Row(4), TemplateLine(4));
}

TEST_F(MenuTest, HelpAndBackToThePrompt) {
  keys().Push(kF1);
  keys().Push('x');  // leaves the help window
  keys().Push(kEscape);
  RunMainMenu();
  // Three keys were enough: one opened the help, one closed it and Esc left the menu, so the key
  // that closes the help is not passed on to the menu.
  EXPECT_EQ(keys().RanDry(), 0);
  EXPECT_EQ(Row(5), TemplateLine(5)) << "the screen was redrawn after help";
  EXPECT_EQ(Text(20, 25, 37), "  Press <KEY> below for selection:   ");
}

TEST_F(MenuTest, ThePendingMessageIsShownOnceAtThePrompt) {
  support::Status.StatusMessage = "< Something to say >";
  keys().Push(kEscape);
  RunMainMenu();
  EXPECT_NE(Row(24).find("< Something to say >"), std::string::npos);
  // Emptying the message is what keeps it from being shown again the next time the prompt is
  // drawn.
  EXPECT_TRUE(support::Status.StatusMessage.empty());
}

TEST(MenuKeysTest, TheKeysTheMenuActsOn) {
  // The keys named on the key line, and Shift-Tab, which is offered only in the text above the
  // prompt.
  for (int key : {kF1, kF2, kF3, kF4, kF5, kF6, kShiftTab, kEscape}) EXPECT_TRUE(IsMenuKey(key));
  for (int key : {0, static_cast<int>('a'), kEnter, kF7, kUp, kAlt1})
    EXPECT_FALSE(IsMenuKey(key)) << key;
}

}  // namespace
}  // namespace vorkel::utility
