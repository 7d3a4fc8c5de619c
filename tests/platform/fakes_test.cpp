// The test doubles other tests rely on: the stepping clock, FaultyFiles, RecordingShell.
#include <gtest/gtest.h>

#include "support/platform_test.h"

namespace vorkel::platform {
namespace {

// Exercises the test doubles directly, so that a failure elsewhere can be put down to the code
// under test. The clock is tried alone; the other tests use the fixture, which installs the fakes
// behind Use() and hands out files() and shell() to set them up.
TEST(SteppingClockTest, AdvancesOnEveryReadAndRollsOverMidnight) {
  SteppingClock clock;
  clock.Set("12-31-2026", 86399.0);
  double first = clock.SecondsSinceMidnight();
  EXPECT_GT(clock.SecondsSinceMidnight(), first);
  EXPECT_EQ(clock.Time(), "23:59:59");
  // From just after 23:59:59, two seconds lead to 00:00:01 on the next day, and into the next
  // year.
  clock.Sleep(2.0);
  EXPECT_EQ(clock.Date(), "01-01-2027");
  EXPECT_EQ(clock.Time(), "00:00:01");
  // The small steps made by reading the clock are not counted as sleep.
  EXPECT_DOUBLE_EQ(clock.Slept(), 2.0);
  // Reading the date is itself enough to pass midnight from here, and 2028 is a leap year.
  clock.Set("02-28-2028", 86399.99);
  EXPECT_EQ(clock.Date(), "02-29-2028");
}

using FakesTest = test::PlatformTest;

TEST_F(FakesTest, FixtureInstallsTreeAndFakes) {
  EXPECT_EQ(Use().drives, (DriveTable{{'C', Root()}}));
  EXPECT_EQ(Use().clock->Date(), "12-23-2026");
  EXPECT_EQ(Use().clock->Time(), "10:00:00");
  EXPECT_EQ(Use().env->Get("PATH"), "");
  EXPECT_FALSE(Use().display->IsTerminal());
  WriteFile("a/b/c.txt", "abc");
  EXPECT_EQ(ReadFile("a/b/c.txt"), "abc");
  EXPECT_EQ(ToHostPath("C:\\A\\B\\C.TXT", Use().drives), Path("A/B/C.TXT"));
}

TEST_F(FakesTest, FaultyFilesRefusesTheFirstOpensOfOneName) {
  WriteFile("GATE/VORKEL.DUP", "x");
  // The name matches in any case. Two refusals are set up, and opening OTHER.DUP uses up neither,
  // so the third opening of VORKEL.DUP succeeds.
  files().FailOpens("vorkel.dup", 55, 2);
  std::unique_ptr<File> file;
  EXPECT_EQ(Use().files->Open(Path("GATE/VORKEL.DUP"), OpenMode::kRead, file), 55);
  EXPECT_EQ(Use().files->Open(Path("GATE/OTHER.DUP"), OpenMode::kWrite, file), 0);
  EXPECT_EQ(Use().files->Open(Path("GATE/VORKEL.DUP"), OpenMode::kRead, file), 55);
  EXPECT_EQ(Use().files->Open(Path("GATE/VORKEL.DUP"), OpenMode::kRead, file), 0);
  EXPECT_EQ(files().Refused(), 2);
}

TEST_F(FakesTest, RecordingShellRunsTheProgramsPartByBaseName) {
  shell().On("ZCAT", [this](const CommandLine& line) {
    // The command carries full host paths but WriteFile takes one relative to the tree, so the
    // root is cut off.
    WriteFile(line.args[1].substr(Root().size()), "unpacked");
    return 0;
  });
  EXPECT_EQ(Use().shell->Run(Path("ARC/zcat.exe ") + Path("B.Z ") + Path("B.D") + " > NUL"), 0);
  EXPECT_EQ(ReadFile("B.D"), "unpacked");
  // A program without a handler gives 127, yet its command is still recorded.
  EXPECT_EQ(Use().shell->Run("PKZIP -ex a b > NUL"), 127);
  EXPECT_EQ(shell().Commands().size(), 2u);
  EXPECT_EQ(shell().Commands()[1], "PKZIP -ex a b > NUL");
}

TEST_F(FakesTest, FaultyFilesDeniesWritingToOneDirectory) {
  MakeDir("SPOOL");
  MakeDir("OTHER");
  files().DenyWriting("spool/");
  EXPECT_FALSE(files().IsWritableDirectory(Path("SPOOL/")));
  EXPECT_FALSE(files().IsWritableDirectory(Path("SPOOL")));
  EXPECT_TRUE(files().IsWritableDirectory(Path("OTHER/")));
  // An empty name lifts the denial.
  files().DenyWriting("");
  EXPECT_TRUE(files().IsWritableDirectory(Path("SPOOL/")));
}

}  // namespace
}  // namespace vorkel::platform
