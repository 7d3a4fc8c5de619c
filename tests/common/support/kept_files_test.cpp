// Appends kept open between calls: one opening, the path checked each time, closed on demand.
#include "common/support/kept_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "common/support/outside_programs.h"
#include "common/support/status.h"
#include "platform/dos_status.h"
#include "support/common_test.h"

namespace vorkel::support {
namespace {

// Appending through a kept descriptor is checked from outside: by file contents, by openings that
// are set to fail, and by the number of descriptors the process holds. The first append to a path
// opens it and later ones reuse that opening until a check finds the file changed or a close lets
// it go. The tests therefore rename, delete, lock or close files between appends and look at where
// the next text lands.
class KeptFilesTest : public test::CommonTest {
 protected:
  static std::size_t OpenDescriptors() {
    // The error code keeps the iteration from throwing. The descriptor that reads the directory
    // may be counted as well, but equally in each call, so the differences compared by the tests
    // hold.
    std::error_code error;
    std::size_t count = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
      ++count;
    return count;
  }
};

// The first append comes before the failures are planned, as it needs a real opening. Reading the
// file while it is still kept open shows that no text waits in a buffer.
TEST_F(KeptFilesTest, LaterAppendsNeedNoOpeningAndEachIsAtOnceInTheFile) {
  const std::string log = Path("LOG.TXT");
  ASSERT_EQ(AppendKeepingOpen(log, "one\r\n"), 0);
  // Every further opening would be refused: the appends must not open the file again.
  files().FailOpens("LOG.TXT", platform::status::kAlreadyOpen, 10);
  for (const char* line : {"two\r\n", "three\r\n"}) {
    EXPECT_EQ(AppendKeepingOpen(log, line), 0);
    EXPECT_EQ(support::Status.ErrorStatus, 0);
  }
  EXPECT_EQ(files().Refused(), 0);
  EXPECT_EQ(ReadFile("LOG.TXT"), "one\r\ntwo\r\nthree\r\n");
}

// The two checks part ways on a rename. By name, the path no longer leads to the kept file, so a
// new one is made; while linked, the file still has a name somewhere and the text follows it.
// After a deletion both start a new file.
TEST_F(KeptFilesTest, AFileTheCheckNoLongerRecognisesIsLeftForANewOne) {
  const std::string log = Path("LOG.TXT");
  const auto renameAway = [](const std::string& path) {
    ::rename(path.c_str(), (path + ".OLD").c_str());
  };
  const auto remove = [](const std::string& path) { ::unlink(path.c_str()); };
  const struct {
    const char* what;
    KeptCheck check;
    // A plain function pointer is enough because the two lambdas capture nothing.
    void (*change)(const std::string& path);
    const char* underName;  // what path holds in the end
    const char* oldCopy;    // what the renamed file holds in the end
  } kCases[] = {
      {"by name, renamed", KeptCheck::kByName, renameAway, "after\r\n", "before\r\n"},
      {"by name, deleted", KeptCheck::kByName, remove, "after\r\n", ""},
      {"while linked, renamed", KeptCheck::kWhileLinked, renameAway, "", "before\r\nafter\r\n"},
      {"while linked, deleted", KeptCheck::kWhileLinked, remove, "after\r\n", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The file kept by the previous row is let go before both names are deleted, so a row begins
    // with its own opening and no old copy.
    CloseKeptFiles();
    ::unlink((log + ".OLD").c_str());
    ::unlink(log.c_str());
    ASSERT_EQ(AppendKeepingOpen(log, "before\r\n", c.check), 0);
    c.change(log);
    ASSERT_EQ(AppendKeepingOpen(log, "after\r\n", c.check), 0);
    EXPECT_EQ(ReadFile("LOG.TXT"), c.underName);
    EXPECT_EQ(ReadFile("LOG.TXT.OLD"), c.oldCopy);
  }
}

// Between looks a rename goes unnoticed, so the second line still lands in the renamed file. Only
// the third, a full second later, starts a new file under the old name.
TEST_F(KeptFilesTest, AFileLookedAtEverySecondIsLeftOnlyAtTheNextLook) {
  const std::string log = Path("LOG.TXT");
  const auto append = [&](const char* line) {
    ASSERT_EQ(AppendKeepingOpen(log, line, KeptCheck::kByName, KeptLook::kEverySecond), 0);
  };
  append("one\r\n");
  ::rename(log.c_str(), (log + ".OLD").c_str());  // the log rotated
  append("two\r\n");                              // within the second: no look
  clock().Sleep(1.0);
  append("three\r\n");
  EXPECT_EQ(ReadFile("LOG.TXT.OLD"), "one\r\ntwo\r\n");
  EXPECT_EQ(ReadFile("LOG.TXT"), "three\r\n");
}

TEST_F(KeptFilesTest, AFileAnotherProgramHoldsIsRefusedAtItsOpening) {
  WriteFile("LOG.TXT", "");
  // The lock belongs to this separate opening, so it conflicts with the one AppendKeepingOpen
  // makes although both are in the same process.
  const int other = ::open(Path("LOG.TXT").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(AppendKeepingOpen(Path("LOG.TXT"), "line\r\n"), platform::status::kAlreadyOpen);
  EXPECT_EQ(support::Status.ErrorStatus, platform::status::kAlreadyOpen);
  ::close(other);
  EXPECT_EQ(ReadFile("LOG.TXT"), "");
}

// A kept file costs one descriptor, so the count rises by two, falls by one on the single close
// and returns to the start once another program is run.
TEST_F(KeptFilesTest, ClosingLetsGoOfTheFiles) {
  const std::size_t before = OpenDescriptors();
  ASSERT_EQ(AppendKeepingOpen(Path("A.PKT"), "a"), 0);
  ASSERT_EQ(AppendKeepingOpen(Path("B.LOG"), "b"), 0);
  EXPECT_EQ(OpenDescriptors(), before + 2);
  CloseKeptFile(Path("A.PKT"));
  EXPECT_EQ(OpenDescriptors(), before + 1);
  // Running another program closes every kept file first.
  RunOutsideProgram("ARCHIVER A.PKT");
  EXPECT_EQ(OpenDescriptors(), before);
  // The path can be used again after closing: it is reopened at its end, so c follows b and
  // nothing is cut off.
  ASSERT_EQ(AppendKeepingOpen(Path("B.LOG"), "c"), 0);
  EXPECT_EQ(ReadFile("B.LOG"), "bc");
}

}  // namespace
}  // namespace vorkel::support
