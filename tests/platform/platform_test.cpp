// Install fills every slot a caller leaves empty with a working stand-in.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/fake/scripted_keyboard.h"

namespace vorkel::platform {
namespace {

// Each case leaves the bundle as the next test expects it: nothing installed.
class InstallTest : public ::testing::Test {
 protected:
  void TearDown() override { Install({}); }
};

TEST_F(InstallTest, EmptySlotsDoNothingAndGiveNothing) {
  Install({});
  const Services& use = Use();
  EXPECT_FALSE(use.display->IsTerminal());
  EXPECT_FALSE(use.display->SetPalette(use.screen->Palette())) << "counts as CGA";
  EXPECT_EQ(use.keyboard->ReadKey(), key::kNone);
  EXPECT_EQ(use.shell->Run("ZCAT.EXE in out > NUL"), kNotStarted);
  EXPECT_EQ(use.env->Get("PATH"), "");
  EXPECT_EQ(use.memory->FreeBytes(), 0);
  EXPECT_EQ(use.memory->FreeStringSpace(), 0);
  EXPECT_TRUE(use.drives.empty());
  // The display, speaker and screen take their calls without effect or fault.
  use.speaker->Play({{2700, 0.1}});
  use.display->Announce("a line");
  use.display->Present(*use.screen);
  use.screen->Print("drawn");
  EXPECT_EQ(use.screen->RowText(1).substr(0, 5), "drawn");
}

// A stopped clock would make every wait on it spin for ever.
TEST_F(InstallTest, AnEmptyClockSlotGetsAClockThatRuns) {
  Install({});
  Clock& clock = *Use().clock;
  EXPECT_EQ(clock.Date().size(), 10u);
  EXPECT_EQ(clock.Time().size(), 8u);
  const double before = clock.SecondsSinceMidnight();
  clock.Sleep(0.02);
  EXPECT_NE(clock.SecondsSinceMidnight(), before);
}

// Without a file system nothing may pass for an absent file (53, 76) or a held one (55, 70):
// callers would carry on, or wait and retry.
TEST_F(InstallTest, AnEmptyFilesSlotFailsEveryCall) {
  Install({});
  Files& files = *Use().files;
  const std::string existing = "/";
  std::unique_ptr<File> file;
  std::int64_t size = -1;
  FileStamp stamp;
  stamp.size = 9;
  std::vector<std::string> names{"left over"};
  const struct {
    const char* call;
    std::function<int()> run;
  } kTestCase[] = {
      {"Open", [&] { return files.Open(existing, OpenMode::kRead, file); }},
      {"Remove", [&] { return files.Remove("/tmp/x"); }},
      {"Rename", [&] { return files.Rename("/tmp/x", "/tmp/y"); }},
      {"MakeDirectory", [&] { return files.MakeDirectory("/tmp/x"); }},
      {"ChangeDirectory", [&] { return files.ChangeDirectory(existing); }},
      {"FileSize", [&] { return files.FileSize(existing, size); }},
      {"Stamp", [&] { return files.Stamp(existing, stamp); }},
      {"List", [&] { return files.List(existing, "*.*", names); }},
  };
  for (const auto& c : kTestCase) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(c.run(), status::kPathFileAccess);
  }
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(stamp, FileStamp{});
  EXPECT_TRUE(names.empty());
  EXPECT_FALSE(files.IsDirectory(existing));
  EXPECT_FALSE(files.ExactNameExists(existing));
  EXPECT_EQ(files.CurrentDirectory(), "");
}

TEST_F(InstallTest, GivenSlotsAreKeptAndTheOwnScreenIsFreshEachTime) {
  Install({});
  Use().screen->Print("from an earlier test");
  TextScreen screen;
  ScriptedKeyboard keyboard;
  Services services;
  services.screen = &screen;
  services.keyboard = &keyboard;
  Install(services);
  EXPECT_EQ(Use().screen, &screen);
  EXPECT_EQ(Use().keyboard, &keyboard);
  EXPECT_NE(Use().speaker, nullptr);

  Install({});
  EXPECT_EQ(Use().screen->RowText(1), std::string(80, ' '));
}

}  // namespace
}  // namespace vorkel::platform
