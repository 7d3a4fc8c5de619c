// Loading COLOR.DAT at start-up, and the display kind the first colour operation detects.
#include "utility/colours.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/support/console.h"
#include "common/support/status.h"
#include "support/utility_test.h"
#include "utility/colour_file.h"
#include "utility/display_kinds.h"
#include "utility/start_up.h"

namespace vorkel::utility {
namespace {

using support::Console;

// Checks where LoadColours finds COLOR.DAT, which defaults fill the slots the file does not
// supply, and how the display kind is detected. Each test runs in WORK, the current directory,
// while TOOLS is searched only when a test puts it in PATH. Detection happens once after each
// ResetProgramState, so the display must be set up between the reset and the load, or before both.
class LoadColoursTest : public test::UtilityTest {
 protected:
  void SetUp() override {
    UtilityTest::SetUp();
    MakeDir("WORK");
    MakeDir("TOOLS");
    ASSERT_EQ(::chdir(Path("WORK").c_str()), 0);
  }
  support::ColourPair Slot(int slot) {
    return Console.ColourScheme[static_cast<std::size_t>(slot)];
  }
};

TEST_F(LoadColoursTest, WhereTheFileIsAndWhatItHolds) {
  // Copied before any load, so the cases without a file can show that the pairs were left alone.
  const ColourSlots start = Console.ColourScheme;
  enum class Where { kNowhere, kCurrent, kAlongPath, kDirectoryOfThatName };
  const struct {
    const char* name;
    Where where;
    std::string text;
    bool paletteTaken;
    // Tells whether a file was found, not whether its lines were usable: 5000 bytes of garbage
    // still count as loaded, and slot 4 then gets the EGA default 7, 5.
    bool loaded;
    int slot;
    support::ColourPair pair;
  } kCases[] = {
      {"no file: the pairs stay", Where::kNowhere, "", true, false, 10, start[10]},
      {"in the current directory",
       Where::kCurrent,
       " 1 , 2 \r\n 3 , 4 \r\n",
       true,
       true,
       1,
       {3, 4}},
      {"a short file: the rest are the EGA defaults",
       Where::kCurrent,
       " 1 , 2 \r\n",
       true,
       true,
       10,
       {15, 0}},
      {"on a display that refuses the palette, the CGA defaults",
       Where::kCurrent,
       " 1 , 2 \r\n",
       false,
       true,
       9,
       {14, 1}},
      {"only in a PATH directory", Where::kAlongPath, " 1 , 2 \r\n", true, true, 0, {1, 2}},
      {"garbage: every slot the kind's default",
       Where::kCurrent,
       std::string(5000, '\xFE'),
       true,
       true,
       4,
       {7, 5}},
      {"a directory of that name is no file", Where::kDirectoryOfThatName, "", true, false, 10,
       start[10]},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ResetProgramState();
    // remove_all because an earlier case may have left either a file or a directory of this name.
    std::filesystem::remove_all(Path("WORK/COLOR.DAT"));
    std::filesystem::remove_all(Path("TOOLS/COLOR.DAT"));
    // Set for every case, so those without a file also search TOOLS and find nothing there.
    env().Set("PATH", Path("TOOLS"));
    display().SetPaletteResult(c.paletteTaken);
    if (c.where == Where::kCurrent) WriteFile("WORK/COLOR.DAT", c.text);
    if (c.where == Where::kAlongPath) WriteFile("TOOLS/COLOR.DAT", c.text);
    if (c.where == Where::kDirectoryOfThatName) MakeDir("WORK/COLOR.DAT");
    EXPECT_EQ(LoadColours(), c.loaded);
    EXPECT_EQ(Slot(c.slot).fg, c.pair.fg);
    EXPECT_EQ(Slot(c.slot).bg, c.pair.bg);
    // Neither a missing file nor garbage is reported as an error.
    EXPECT_EQ(support::Status.ErrorStatus, 0);
    EXPECT_TRUE(support::Status.StatusMessage.empty()) << support::Status.StatusMessage;
  }
}

TEST_F(LoadColoursTest, StartUpTakesTheFileInsteadOfItsSlotFour) {
  MakeDir("VORKEL");
  WriteFile("VORKEL/VORKEL.CFG", "VORKEL.CFG\r\nVORKEL dir: C:\\VORKEL\\\r\n");
  // The CGA defaults have 7 on 1 in slot 4 where EGA has 7 on 5, so background 1 proves that the
  // file was taken. The kind stays EGA because it comes from the display and not from the file.
  WriteFile("WORK/COLOR.DAT", ColourFileText(DefaultColours("CGA")));
  ASSERT_TRUE(StartUtility(Path("VORKEL/")));
  EXPECT_EQ(Slot(4).fg, 7);
  EXPECT_EQ(Slot(4).bg, 1);
  EXPECT_EQ(Console.DisplayKind, "EGA");
}

TEST_F(LoadColoursTest, TheDisplayKindOfATerminal) {
  const struct {
    const char* name;
    bool colour;
    bool paletteTaken;
    std::string kind;
    int lastPaletteEntry5;  // -1: no palette asked for
  } kCases[] = {
      {"can change its colours: the utility palette", true, true, "EGA", 8},
      {"cannot change them", true, false, "CGA", 5},
      {"has no colours", false, true, "MONO", -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new display for each case, since one that had already been asked for a palette would spoil
    // the check that MONO asks for none.
    platform::RecordingDisplay fresh;
    fresh.SetColour(c.colour);
    fresh.SetPaletteResult(c.paletteTaken);
    services().display = &fresh;
    Reinstall();
    ResetProgramState();
    // There is no COLOR.DAT in this test, so the kind is detected even when nothing is loaded.
    LoadColours();
    EXPECT_EQ(Console.DisplayKind, c.kind);
    if (c.lastPaletteEntry5 < 0) {
      EXPECT_FALSE(fresh.PaletteAsked().has_value());
    } else {
      ASSERT_TRUE(fresh.PaletteAsked().has_value());
      EXPECT_EQ((*fresh.PaletteAsked())[5], c.lastPaletteEntry5);
    }
    // A marker no detection would give: if the second load detected again, it would be
    // overwritten.
    Console.DisplayKind = "changed";
    LoadColours();
    EXPECT_EQ(Console.DisplayKind, "changed") << "detected once in a run";
  }
  // The last display was local to the loop and is gone, so the fixture's own goes back.
  services().display = &display();
  Reinstall();
}

}  // namespace
}  // namespace vorkel::utility
