// Holding a list file while its editor has it open.
#include "utility/editors/list_hold.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/support/file_ops.h"
#include "common/support/status.h"
#include "platform/dos_status.h"
#include "support/utility_test.h"

namespace vorkel::editors {
namespace {

// The tests take holds on small files and look at them from outside, through OtherOpening or the
// files left on disk.
class ListHoldTest : public test::UtilityTest {
 protected:
  // What another program's opening of rel gets, as the gateway opens its lists.
  int OtherOpening(const std::string& rel) {
    // Closes the file on return, so a successful probe does not itself keep the file open for the
    // next step.
    std::unique_ptr<platform::File> file;
    return support::OpenFile(Path(rel), platform::OpenMode::kRead, file);
  }
};

TEST_F(ListHoldTest, OthersFindTheFileHeldUntilTheHoldEnds) {
  WriteFile("NEWS.TBL", "header\r\n");
  ListHold hold;
  ASSERT_EQ(hold.Take(Path("NEWS.TBL")), 0);
  EXPECT_EQ(OtherOpening("NEWS.TBL"), platform::status::kAlreadyOpen);
  std::string data;
  // The holder reads through its own hold, which works while other openings are refused.
  EXPECT_EQ(hold.ReadWhole(data), 0);
  EXPECT_EQ(data, "header\r\n");
  hold.Release();
  EXPECT_EQ(OtherOpening("NEWS.TBL"), 0);
}

TEST_F(ListHoldTest, AFileOfAnotherCaseIsHeldUnderItsOwnName) {
  WriteFile("news.tbl", "x");
  ListHold hold;
  ASSERT_EQ(hold.Take(Path("NEWS.TBL")), 0);
  // The hold reports the name found on disk, not the one asked for, and no second file is made
  // under the upper-case name.
  EXPECT_EQ(hold.Path(), Path("news.tbl"));
  EXPECT_FALSE(Exists("NEWS.TBL"));
}

TEST_F(ListHoldTest, AMissingFileIsMadeAndGoesAgainUnlessSomethingWasWritten) {
  const struct {
    const char* what;
    std::string written;
    bool stays;
  } kCases[] = {{"nothing written", "", false}, {"a record written", "record", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    {
      // The inner block ends the hold before the checks: its destructor decides whether the file
      // it made stays. In the first case nothing was written, so the file is removed again.
      ListHold hold;
      ASSERT_EQ(hold.Take(Path("NEW.LST")), 0);
      EXPECT_TRUE(Exists("NEW.LST"));
      if (!c.written.empty()) {
        ASSERT_EQ(hold.File().Write(c.written.data(), c.written.size()), 0);
      }
    }
    EXPECT_EQ(Exists("NEW.LST"), c.stays);
    EXPECT_EQ(ReadFile("NEW.LST"), c.written);
  }
}

TEST_F(ListHoldTest, AFileHeldByAnotherProgramIsTriedAgainThenRefused) {
  WriteFile("NEWS.TBL", "x");
  ListHold other;
  ASSERT_EQ(other.Take(Path("NEWS.TBL")), 0);
  const double before = clock().SecondsSinceMidnight();
  ListHold hold;
  EXPECT_EQ(hold.Take(Path("NEWS.TBL")), platform::status::kAlreadyOpen);
  EXPECT_FALSE(hold.Held());
  // The refusal comes only after about a second of further attempts, measured on the test's clock,
  // so a short use by another program does not turn the editor away at once.
  EXPECT_GE(clock().SecondsSinceMidnight() - before, 0.9);
}

TEST_F(ListHoldTest, AReplacementThatCannotBeWrittenLeavesTheOldFileAndSaysSo) {
  WriteFile("BLOCK.LST", "old\r\n");
  // The failing write comes last: a file that fills up stays full.
  const struct {
    // The second case expects new, the contents left by the first, and not the newer it tried to
    // write.
    bool fails;
    std::string data;
    std::string expected;
  } kCases[] = {{false, "new\r\n", "new\r\n"}, {true, "newer\r\n", "new\r\n"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.fails);
    // Cleared for each case, so that a message found below comes from this replacement.
    support::Status.StatusMessage.clear();
    if (c.fails) files().FailWrites("BLOCK.$$$", 2, platform::status::kDiskFull);
    ListHold hold;
    ASSERT_EQ(hold.Take(Path("BLOCK.LST")), 0);
    EXPECT_EQ(hold.ReplaceAndRelease(c.data) != 0, c.fails);
    // The hold ends whether or not the replacement succeeded; a caller that wants to go on must
    // take it again.
    EXPECT_FALSE(hold.Held());
    EXPECT_EQ(ReadFile("BLOCK.LST"), c.expected);
    EXPECT_FALSE(Exists("BLOCK.$$$"));
    EXPECT_EQ(support::Status.StatusMessage.find("not saved") != std::string::npos, c.fails);
  }
}

}  // namespace
}  // namespace vorkel::editors
