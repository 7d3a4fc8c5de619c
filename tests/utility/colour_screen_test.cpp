// The colour screen on the screen grid: its window and lines, every key, the save question.
#include "utility/colours.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/support/console.h"
#include "common/support/status.h"
#include "platform/keyboard.h"
#include "support/utility_test.h"
#include "utility/colour_file.h"
#include "utility/display_kinds.h"
#include "utility/main_menu.h"
#include "utility/utility_state.h"
#include "utility/windows.h"

namespace vorkel::utility {
namespace {

using namespace platform::key;
using support::Console;

// The keys of the script, and the screen as it stood when each of them was read.
class WatchingKeys : public test::EndingKeyboard {
 public:
  // Keeps a reference to the live screen, which must outlive this keyboard; only the shots are
  // copies.
  explicit WatchingKeys(const platform::TextScreen& screen) : screen_(screen) {}
  int ReadKey() override {
    const int key = EndingKeyboard::ReadKey();
    // The copy is made before the caller can act on the key, so shot n shows the effect of keys 0
    // to n-1. Looks that find no key leave no shot, which keeps shot numbers in step with the
    // script.
    if (key != kNone) shots_.push_back(screen_);
    return key;
  }
  /// The screen when the index-th key (from 0) was read.
  const platform::TextScreen& Shot(std::size_t index) const { return shots_.at(index); }
  // Counts over the whole test: shots are not cleared between runs, so a second run's shots follow
  // those of the first.
  std::size_t Shots() const { return shots_.size(); }

 private:
  const platform::TextScreen& screen_;
  std::vector<platform::TextScreen> shots_;
};

// Runs ColourScreen on a script queued beforehand and judges it by the shots, the colour scheme in
// Console and the file in the temp tree. Run also demands that the script is used up exactly, so
// the number of keys is itself a check: a question that fails to appear leaves a key over, and an
// unexpected one makes the script run short.
class ColourScreenTest : public test::UtilityTest {
 protected:
  void SetUp() override {
    UtilityTest::SetUp();
    // Takes the place of the keyboard UtilityTest installed, so keys must be pushed to this keys_
    // and not to the one keys() returns.
    services().keyboard = &keys_;
    Reinstall();
    ASSERT_EQ(::chdir(Root().c_str()), 0);  // COLOR.DAT goes to the current directory
    // Has to follow UtilityTest::SetUp, which resets the program state. Tests that listen for
    // clicks raise the level again.
    support::Status.SoundLevel = 0;
  }
  // Runs the colour screen on keys (each a character, or a key code).
  void Run(const std::vector<int>& script) {
    for (int key : script) keys_.Push(key);
    ColourScreen();
    EXPECT_EQ(keys_.RanDry(), 0) << "the script ran short";
    EXPECT_EQ(keys_.Pending(), 0u) << "keys were left";
  }
  support::ColourPair Slot(int slot) {
    return Console.ColourScheme[static_cast<std::size_t>(slot)];
  }
  static std::string ShotText(const platform::TextScreen& shot, int row, int col, std::size_t n) {
    return shot.RowText(row).substr(static_cast<std::size_t>(col - 1), n);
  }

  // The screen belongs to the base class, which is constructed before this member, so the
  // reference is valid here.
  WatchingKeys keys_{screen()};
};

// With X as the only key, shot 0 is the screen as it opens, before any choice.
TEST_F(ColourScreenTest, TheWindowItsLinesAndTheLegend) {
  Run({'X'});
  const platform::TextScreen& shot = keys_.Shot(0);
  EXPECT_EQ(Console.DisplayKind, "EGA");
  EXPECT_NE(shot.RowText(3).find("[ COLORS ]"), std::string::npos);
  EXPECT_EQ(shot.At(3, 14).ch, 0xC9);
  EXPECT_EQ(shot.At(23, 65).ch, 0xBC);
  EXPECT_EQ(shot.At(14, 14).ch, 0xCC) << "separator";
  EXPECT_EQ(shot.At(21, 65).ch, 0xB9) << "separator";
  EXPECT_EQ(shot.At(3, 14).attr, SlotAttr(support::kColourFrame));
  EXPECT_EQ(shot.At(12, 66).attr, kShadowAttr) << "the shadow right of the window";

  // The lines stand in slot order with the EGA default pairs. The eleventh slot, number 10, has no
  // line here.
  const char* kLines[] = {
      "<S>ystem return     <T>ext:  7  <B>ackground:  0",
      "<M>enu displays     <T>ext: 11  <B>ackground:  1",
      "<P>rompts/Messages  <T>ext:  0  <B>ackground:  3",
      "<B>lock displays    <T>ext:  0  <B>ackground:  2",
      "<D>isplay of text   <T>ext:  7  <B>ackground:  5",
      "<E>rror displays    <T>ext: 14  <B>ackground:  4",
      "<F>ooter prompts    <T>ext:  0  <B>ackground:  6",
      "<H>ighlight color   <T>ext: 14  <B>ackground:  1",
      "<W>indow frames     <T>ext:  5  <B>ackground:  6",
      "<T>ext in windows   <T>ext: 13  <B>ackground:  5",
  };
  for (int slot = 0; slot < 10; ++slot) {
    SCOPED_TRACE(slot);
    // Slot 0 is on row 4 and slot 9 on row 13, just above the separator on row 14.
    const int row = 4 + slot;
    EXPECT_EQ(ShotText(shot, row, 16, 48), kLines[slot]);
    EXPECT_EQ(shot.At(row, 16).attr, SlotAttr(slot)) << "the line in its own colours";
    EXPECT_EQ(shot.At(row, 40).attr, SlotAttr(slot));
    // Column 16 holds the "<", so column 17 is the letter to press; it is bright white on black
    // whatever the slot's own colours are.
    EXPECT_EQ(shot.At(row, 17).attr, platform::MakeAttr(15, 0)) << "the key letter";
  }
  EXPECT_EQ(ShotText(shot, 15, 16, 48), " 0 = Black     6 = Brown       C = Light Red    ");
  EXPECT_EQ(ShotText(shot, 16, 16, 48), " 1 = Blue      7 = White       D = Orange       ");
  EXPECT_EQ(ShotText(shot, 19, 16, 48), " 4 = Red       A = Light Green    <R>eset colors");
  EXPECT_EQ(ShotText(shot, 20, 16, 47), " 5 = Dark Blue B = Light Cyan     <C>olor: EGA ");
  EXPECT_EQ(shot.At(20, 16).attr, SlotAttr(support::kColourWindowText));
  EXPECT_EQ(ShotText(shot, 22, 25, 29), "  Press <KEY> for section:   ");
  EXPECT_EQ(shot.At(22, 25).attr, SlotAttr(support::kColourPrompt));
  EXPECT_EQ(shot.At(22, 16).attr, SlotAttr(support::kColourWindowText));
  EXPECT_EQ(shot.CursorRow(), 22);
  // The prompt fills columns 25 to 53 with its colon in column 50, so the cursor waits one blank
  // further on, in column 52.
  EXPECT_EQ(shot.CursorCol(), 52);
}

TEST_F(ColourScreenTest, LeavingWithoutAChangeAsksNothingWritesNothingAndRestoresTheScreen) {
  // Each row gets its own letter, B on row 1 to Z on row 25, and a colour pair, so a cell restored
  // from the wrong row would differ.
  for (int row = 1; row <= 25; ++row) {
    screen().Locate(row, 1);
    screen().SetColour(row % 16, row % 8);
    screen().Print(std::string(80, static_cast<char>('A' + row)));
  }
  // Taken after the filling, so the comparison is with what the screen really held when
  // ColourScreen started.
  const platform::TextScreen before = screen();
  for (int leave : {static_cast<int>('X'), static_cast<int>('x'), kEscape}) {
    SCOPED_TRACE(leave);
    // There is no N at the end: if the save question came up, the script would run short and Run
    // would fail.
    Run({'P', 'Q', leave});  // a slot chosen, a wrong key: no change
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col)
        ASSERT_EQ(screen().At(row, col), before.At(row, col)) << row << "," << col;
    EXPECT_FALSE(Exists(kColourFileName));
  }
}

// Text takes all sixteen digits, but a background keeps only 0 to 7, so 9 becomes 1 and F becomes
// 7. The test for equal colours follows that reduction: slot 3 starts as 0 on 2, background 8
// becomes 0, and the pair turns into 7, 0.
TEST_F(ColourScreenTest, KeysThatChooseAColour) {
  const struct {
    const char* name;
    std::vector<int> keys;  // before the X and the N that end the screen
    int slot;
    support::ColourPair pair;
  } kCases[] = {
      {"the system slot's text", {'S', 'T', 'E'}, 0, {14, 0}},
      {"letters in lower case", {'p', 't', 'a'}, 2, {10, 3}},
      {"a background", {'F', 'B', '5'}, 6, {0, 5}},
      {"background 9 is stored as 1", {'P', 'B', '9'}, 2, {0, 1}},
      {"background F is stored as 7", {'W', 'B', 'F'}, 8, {5, 7}},
      {"text equal to the background gives 7, 0", {'P', 'T', '3'}, 2, {7, 0}},
      {"a background 8 equal to the text gives 7, 0", {'B', 'B', '8'}, 3, {7, 0}},
      {"B chooses the block slot, T the window text", {'B', 'T', 'C', 'T', 'B', '0'}, 9, {13, 0}},
      {"two changes, the last one counts", {'H', 'T', '3', 'H', 'T', '2'}, 7, {2, 1}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Puts the starting pairs back, so each expected pair depends on its own keys alone.
    ResetProgramState();
    std::vector<int> script = c.keys;
    script.push_back('X');
    // Every case changes something, so X brings up the save question and N must be there to answer
    // it.
    script.push_back('N');
    Run(script);
    EXPECT_EQ(Slot(c.slot).fg, c.pair.fg);
    EXPECT_EQ(Slot(c.slot).bg, c.pair.bg);
    EXPECT_FALSE(Exists(kColourFileName)) << "N keeps the file unwritten";
  }
}

TEST_F(ColourScreenTest, TheQuestionsOfAChangeAndAChangeShownAtOnce) {
  // Shot 1 is taken as B is read, shot 2 as 1 is read, shot 3 at X with the change already drawn,
  // and shot 4 at N. Slot 2 is on row 6.
  Run({'P', 'B', '1', 'X', 'N'});
  EXPECT_EQ(ShotText(keys_.Shot(1), 22, 23, 33), " <T>ext color or <B>ackground:   ");
  EXPECT_EQ(ShotText(keys_.Shot(2), 22, 22, 37), " Press <KEY> for Background color:   ");
  EXPECT_EQ(ShotText(keys_.Shot(3), 6, 16, 48), "<P>rompts/Messages  <T>ext:  0  <B>ackground:  1");
  EXPECT_EQ(keys_.Shot(3).At(6, 16).attr, platform::MakeAttr(0, 1)) << "in the new colours";
  EXPECT_EQ(ShotText(keys_.Shot(4), 22, 25, 29), " Save color changes (Y/n)?   ");
  EXPECT_EQ(keys_.Shot(4).At(22, 25).attr, SlotAttr(support::kColourPrompt));

  // These four keys give shots 5 to 8, so shot 7 shows the text colour question. The first X only
  // leaves that question and the second ends the screen; nothing is asked, because the change made
  // in the earlier run does not count in this one.
  Run({'D', 'T', 'X', 'X'});  // a text colour question left by a key that is no digit
  EXPECT_EQ(ShotText(keys_.Shot(7), 22, 22, 31), " Press <KEY> for Text color:   ");
}

TEST_F(ColourScreenTest, WrongKeysClick) {
  support::Status.SoundLevel = 2.0;
  const struct {
    const char* name;
    std::vector<int> keys;
    // The first tone of the click tells the two questions apart: 67 where T or B was wanted, 65
    // where a digit was.
    platform::Tone first;
  } kCases[] = {
      {"neither T nor B", {'M', 'Q', 'X'}, {67, 0.3}},
      {"Esc at the colour part", {'M', kEscape, 'X'}, {67, 0.3}},
      {"no hexadecimal digit", {'M', 'T', 'G', 'X'}, {65, 0.3}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ResetProgramState();
    // Set after the reset, so the click does not depend on the level the reset leaves.
    support::Status.SoundLevel = 2.0;
    // The speaker keeps the tunes of earlier cases, so the click is counted from here.
    const std::size_t before = speaker().Tunes().size();
    Run(c.keys);
    // Must stop the test on failure, since the next line looks into the last tune.
    ASSERT_EQ(speaker().Tunes().size(), before + 1);
    EXPECT_EQ(speaker().Tunes().back().front(), c.first);
    EXPECT_EQ(Slot(1).fg, 11) << "nothing changed";
  }
}

TEST_F(ColourScreenTest, KeysOfNoMeaningAtTheSectionPromptAreIgnored) {
  Run({'Z', '5', kF1, kEnter, 'X'});
  // Five shots mean that all five keys were read one at a time and that none before X ended the
  // screen.
  EXPECT_EQ(keys_.Shots(), 5u);
  EXPECT_EQ(Slot(1).fg, 11);
  EXPECT_FALSE(Exists(kColourFileName));
}

TEST_F(ColourScreenTest, OnlyYSavesTheChanges) {
  const struct {
    const char* name;
    int answer;
    bool written;
  } kCases[] = {
      {"Y", 'Y', true},         {"y", 'y', true},        {"N", 'N', false},
      {"Enter", kEnter, false}, {"Esc", kEscape, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ResetProgramState();
    ::unlink(kColourFileName);
    // Two slots are changed before leaving: slot 0 gets text 14 and slot 1 gets background 0. The
    // answer decides only about the file, not about the colours in force.
    Run({'S', 'T', 'E', 'M', 'B', '0', 'X', c.answer});
    EXPECT_EQ(Slot(0).fg, 14) << "in force, saved or not";
    ASSERT_EQ(Exists(kColourFileName), c.written);
    if (!c.written) continue;
    // Built from a fresh ConsoleState rather than from Console, so a wrong change to any other
    // slot would show in the file.
    ColourSlots expected = support::ConsoleState{}.ColourScheme;  // the pairs in force
    expected[0] = {14, 0};
    expected[1] = {11, 0};
    EXPECT_EQ(ReadFile(kColourFileName), ColourFileText(expected));
  }
}

// Slot 3 is spoilt as one that has a line on the screen, slot 10 as one that has none; R must
// repair both. R counts as a change, which is why Y has a question to answer.
TEST_F(ColourScreenTest, ResetGivesTheKindsDefaultsAndTheUtilityPalette) {
  Console.ColourScheme[3] = {1, 1};
  Console.ColourScheme[10] = {2, 2};
  Run({'R', 'X', 'Y'});
  EXPECT_EQ(ReadFile(kColourFileName), ColourFileText(DefaultColours("EGA")));
  ASSERT_TRUE(display().PaletteAsked().has_value());
  EXPECT_EQ((*display().PaletteAsked())[5], 8);
  EXPECT_EQ((*display().PaletteAsked())[13], 38);
}

// A slot 0 whose text equals its background, here 4 on 4, makes all slots fall back to the
// defaults. Slot 5 is readable at 1 on 2 but goes back to 14 as well.
TEST_F(ColourScreenTest, AnUnreadableSystemSlotIsResetBeforeTheScreenOpens) {
  Console.ColourScheme[0] = {4, 4};
  Console.ColourScheme[5] = {1, 2};
  Run({'X'});
  EXPECT_EQ(Slot(0).fg, 7);
  EXPECT_EQ(Slot(5).fg, 14) << "every slot";
  EXPECT_FALSE(Exists(kColourFileName)) << "not counted as a change";
}

// C steps from EGA to CGA to MONO and round again. Where the palette is refused EGA is left out,
// so the steps from CGA are MONO, CGA, MONO.
TEST_F(ColourScreenTest, CGoesRoundTheDisplayKinds) {
  const struct {
    const char* name;
    bool paletteTaken;
    std::vector<std::string> kinds;  // at each press of C, after it
    std::string detected;
  } kCases[] = {
      {"a terminal that can change its colours", true, {"CGA ", "MONO", "EGA "}, "EGA"},
      {"one that cannot: MONO goes to CGA", false, {"MONO", "CGA ", "MONO"}, "CGA"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ResetProgramState();
    // Must be set before the run, because the kind is detected at the first colour operation after
    // the reset.
    display().SetPaletteResult(c.paletteTaken);
    Run({'C', 'C', 'C', 'X', 'N'});
    // Counted from the end because shots of the earlier case are still there. The script has five
    // keys, so Shots() - 5 is the screen before the first C, and the next three show the kind
    // after each press.
    EXPECT_EQ(ShotText(keys_.Shot(keys_.Shots() - 5), 20, 59, 4), c.detected.substr(0, 3) + " ");
    for (std::size_t i = 0; i < c.kinds.size(); ++i)
      EXPECT_EQ(ShotText(keys_.Shot(keys_.Shots() - 4 + i), 20, 59, 4), c.kinds[i]) << i;
    // Cuts the padding blank from "EGA "; "MONO" has none, so find gives npos and the whole text
    // stays.
    const std::string last = c.kinds.back().substr(0, c.kinds.back().find(' '));
    EXPECT_EQ(Console.DisplayKind, last);
    const ColourSlots& defaults = DefaultColours(last);
    for (int slot = 0; slot < 11; ++slot) {
      EXPECT_EQ(Slot(slot).fg, defaults[static_cast<std::size_t>(slot)].fg) << slot;
      EXPECT_EQ(Slot(slot).bg, defaults[static_cast<std::size_t>(slot)].bg) << slot;
    }
  }
}

TEST_F(ColourScreenTest, TheLegendNamesColoursFiveAndThirteenAsTheKindShowsThem) {
  // One C goes from EGA to CGA, so shot 0 has the EGA names and shot 1 the CGA ones.
  Run({'C', 'X', 'N'});
  EXPECT_EQ(ShotText(keys_.Shot(0), 20, 21, 9), "Dark Blue");
  EXPECT_EQ(ShotText(keys_.Shot(1), 20, 21, 9), "Purple   ");
  EXPECT_EQ(ShotText(keys_.Shot(1), 16, 51, 8), "Magenta ");
  EXPECT_EQ((*display().PaletteAsked())[5], 5) << "the standard palette on leaving EGA";
}

TEST_F(ColourScreenTest, ATerminalWithoutColourIsMono) {
  // Comes before the first colour operation, which settles the kind for the rest of the run.
  display().SetColour(false);
  Run({'R', 'X', 'N'});
  EXPECT_EQ(ShotText(keys_.Shot(0), 20, 16, 47), " 5 = Purple    B = Light Cyan     <C>olor: MONO");
  EXPECT_EQ(Slot(2).bg, 7) << "the MONO defaults";
  EXPECT_FALSE(display().PaletteAsked().has_value()) << "no palette tried";
}

// Shot 0 is the menu, shot 1 the colour screen opened by Shift-Tab, and shot 2 the menu again
// after X. Esc then ends the menu, so RunMainMenu returns.
TEST_F(ColourScreenTest, ShiftTabAtTheMenuOpensItAndLeadsBackToThePrompt) {
  keys_.Push(kShiftTab);
  keys_.Push('X');
  keys_.Push(kEscape);
  RunMainMenu();
  EXPECT_EQ(keys_.RanDry(), 0);
  EXPECT_NE(keys_.Shot(1).RowText(3).find("[ COLORS ]"), std::string::npos);
  EXPECT_NE(keys_.Shot(2).RowText(20).find("Press <KEY> below for selection:"), std::string::npos);
  EXPECT_EQ(keys_.Shot(2).RowText(3).find("[ COLORS ]"), std::string::npos);
}

}  // namespace
}  // namespace vorkel::utility
