// LoadDirectory (capacity, pattern, order, screen) and ChangeDirectory.
#include "common/support/directory_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/support/settings.h"
#include "common/support/status.h"
#include "platform/dos_status.h"
#include "platform/paths.h"
#include "support/common_test.h"

namespace vorkel::support {
namespace {

// Directory loading is checked through its return value, listing and count, the shared Status and
// the text screen, and changing directory through its status, message and the resulting current
// directory. MakeFiles supplies empty files numbered from 1, which is enough because the tests
// look at names, not contents. A test sets a limit or an old status before the call, so that a
// changed value can be told from one left alone.
class DirectoryScanTest : public test::CommonTest {
 protected:
  void MakeFiles(const std::string& dir, int count, const std::string& suffix) {
    for (int i = 1; i <= count; ++i) WriteFile(dir + std::to_string(i) + suffix, "");
  }
};

// Names compare as text, so the cut is not numeric. The names beginning with 1 fill 111 places,
// those with 2 another 12, and 3, 30, 31, 32 and 33 complete the 128. Thus 199.MSG stays while
// 4.MSG is dropped.
TEST_F(DirectoryScanTest, MoreFilesThanMaxDimKeepTheFirstOnesInNameOrder) {
  MakeFiles("NET/", 200, ".MSG");
  std::vector<std::string> order;
  // The expected names come from the file layer itself, sorted and cut here independently of
  // LoadDirectory.
  platform::Use().files->List(Path("NET/"), "*.MSG", order);
  std::sort(order.begin(), order.end());
  order.resize(128);

  std::string pattern = "*.MSG";
  std::vector<std::string> listing;
  int count = 0;
  EXPECT_TRUE(LoadDirectory(Path("NET/"), pattern, listing, count));
  EXPECT_EQ(count, 128);
  EXPECT_EQ(listing, order);
  EXPECT_EQ(support::Status.StatusMessage, " < Too many files in current directory! > ");
  EXPECT_EQ(support::Status.ErrorStatus, -1);
  EXPECT_EQ(screen().RowText(24).substr(0, 25), " Sorting directory files ");
}

// The limit is inclusive: three files against a limit of three are all kept, and neither the
// return value nor Status reports an overflow.
TEST_F(DirectoryScanTest, ExactlyMaxDimFilesIsNoOverflow) {
  Cfg.MaxDim = 3;
  MakeFiles("NET/", 3, ".MSG");
  std::string pattern = "*.MSG";
  std::vector<std::string> listing;
  int count = 0;
  EXPECT_FALSE(LoadDirectory(Path("NET/"), pattern, listing, count));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(support::Status.StatusMessage, "");
  EXPECT_EQ(support::Status.ErrorStatus, 0);
}

// The text order puts 100 before 20 before 3. SUB.DIR fits the pattern *.* but is a directory, so
// it must be missing for its kind, not its name. An empty pattern is replaced in the caller's
// string.
TEST_F(DirectoryScanTest, NamesSortAsTextAndOnlyOrdinaryFilesAreListed) {
  WriteFile("NET/3.MSG", "");
  WriteFile("NET/20.MSG", "");
  WriteFile("NET/100.MSG", "");
  WriteFile("NET/.hidden", "");
  MakeDir("NET/SUB.DIR");
  std::string pattern;
  // The old entry must vanish: the listing is replaced, not extended.
  std::vector<std::string> listing{"stale"};
  int count = 0;
  LoadDirectory(Path("NET/"), pattern, listing, count);
  EXPECT_EQ(pattern, "*.*");
  EXPECT_EQ(count, 3);
  EXPECT_EQ(listing, (std::vector<std::string>{"100.MSG", "20.MSG", "3.MSG"}));
}

// The line names the directory, or the pattern when no directory is given.
TEST_F(DirectoryScanTest, TheActivityLineShowsWhatIsLoading) {
  const struct {
    std::string dir;
    std::string shown;
  } kCases[] = {{Path("NET/"), Path("NET/")}, {"", "*.PKT"}, {"/", "/"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.dir);
    std::string pattern = "*.PKT";
    std::vector<std::string> listing;
    int count = 0;
    LoadDirectory(c.dir, pattern, listing, count);
    std::string expected = "  Now loading:  " + c.shown + "  ";
    // The blanks up to column 80 are compared too, so remains of a longer earlier text would fail
    // the row.
    EXPECT_EQ(screen().RowText(24), expected + std::string(80 - expected.size(), ' '));
    EXPECT_EQ(screen().At(24, 3).attr, platform::MakeAttr(0, 6));
    EXPECT_EQ(screen().CursorRow(), 23);
    EXPECT_EQ(screen().CursorCol(), 1);
  }
}

// A caller learns of the missing directory from the empty result alone: the old count 5 is reset
// to 0, but ErrorStatus keeps its earlier 7.
TEST_F(DirectoryScanTest, AMissingDirectoryListsNothingWithoutAMessage) {
  support::Status.ErrorStatus = 7;
  std::string pattern = "*.PKT";
  std::vector<std::string> listing;
  int count = 5;
  LoadDirectory(Path("none/"), pattern, listing, count);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(listing.empty());
  EXPECT_EQ(support::Status.StatusMessage, "");
  EXPECT_EQ(support::Status.ErrorStatus, 7);
}

// Both failures return the same status, so the message is what tells a bad path from a missing
// drive. Success clears the old message.
TEST_F(DirectoryScanTest, ChangeDirectoryReportsItsFailingSteps) {
  MakeDir("GATE");
  const platform::DriveTable& drives = platform::Use().drives;
  const struct {
    std::string path;
    int status;
    const char* message;
    std::string current;  // empty: unchanged
  } kCases[] = {
      {platform::ToHostPath("C:\\GATE\\", drives), 0, "", Path("GATE/")},
      {platform::ToHostPath("C:\\", drives), 0, "", Root()},
      {Path("none/"), platform::status::kPathNotFound, "< Invalid path! >", ""},
      {platform::ToHostPath("X:\\GATE\\", drives), platform::status::kPathNotFound,
       "< Drive not ready! >", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    // The directory carries over from row to row, so it is read anew each time; the two failing
    // rows must stay at the root that the second row reached.
    std::string before = platform::Use().files->CurrentDirectory();
    support::Status.StatusMessage = "old";
    int status = -5;
    ChangeDirectory(c.path, status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(support::Status.StatusMessage, c.message);
    EXPECT_EQ(platform::Use().files->CurrentDirectory(), c.current.empty() ? before : c.current);
  }
}

}  // namespace
}  // namespace vorkel::support
