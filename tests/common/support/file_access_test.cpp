// FindFile (waiting, PATH, probe, texts), the utility's variant, and MoveFile.
#include "common/support/file_access.h"

#include <gtest/gtest.h>

#include "common/support/status.h"
#include "platform/dos_status.h"
#include "support/common_test.h"

namespace vorkel::support {
namespace {

namespace st = platform::status;

// File searches are driven through injected open failures, a settable PATH and a test clock, so
// that waiting, retries and fallback directories can be observed. Results come back in three
// places: the return value says found or not, Status.ErrorStatus says how, and
// Status.StatusMessage holds either an error text or the directory where the file was found. P1 is
// left without files and P2 holds ZCAT.EXE, so a search along both has to go past the first entry.
class FileAccessTest : public test::CommonTest {
 protected:
  void SetUp() override {
    CommonTest::SetUp();
    WriteFile("GATE/VORKEL.DUP", "dup");
    MakeDir("P1");
    MakeDir("P2");
    WriteFile("P2/ZCAT.EXE", "z");
  }
  std::string Row(int row) { return screen().RowText(row); }
};

// A path inside the name wins over the directory argument: elsewhere/ is discarded and comes back
// empty. The name is whole again after the call, whether the file was found or not, so the caller
// can use it unchanged.
TEST_F(FileAccessTest, ANameWithAPathIsSplitAndPutBack) {
  std::string dir = Path("elsewhere/");
  std::string name = Path("GATE/VORKEL.DUP");
  EXPECT_EQ(FindFile(dir, name), 1);
  EXPECT_EQ(support::Status.ErrorStatus, 0);
  EXPECT_EQ(dir, "");
  EXPECT_EQ(name, Path("GATE/VORKEL.DUP"));

  std::string missing = Path("GATE/NONE.DUP");
  dir = "";
  EXPECT_EQ(FindFile(dir, missing), 0);
  EXPECT_EQ(support::Status.StatusMessage, "< " + Path("GATE/") + "NONE.DUP File not found! >");
  EXPECT_EQ(missing, Path("GATE/NONE.DUP"));
}

// The directory argument is also an output. The added slash lets the caller join directory and
// name directly.
TEST_F(FileAccessTest, TheCallersDirectoryGetsItsFinalSlash) {
  std::string dir = Path("GATE");
  std::string name = "VORKEL.DUP";
  EXPECT_EQ(FindFile(dir, name), 1);
  EXPECT_EQ(dir, Path("GATE/"));
  EXPECT_EQ(name, "VORKEL.DUP");
  EXPECT_EQ(support::Status.StatusMessage, "");
}

// The return value is 1 as for a direct hit, so a caller must look at ErrorStatus. With -1 the
// file is not in the directory passed in, which stays as it was; StatusMessage then holds the
// directory to use, with its final slash even when the PATH entry had none.
TEST_F(FileAccessTest, AFileOnlyAlongThePathIsFoundWithStatusMinusOne) {
  const struct {
    std::string path;
  } kCases[] = {
      {Path("P1") + ":" + Path("P2")},           // the last entry without a final separator
      {Path("P1/") + "::" + Path("P2/") + ":"},  // empty entries are skipped
      {Path("nodir") + ":" + Path("P2")},        // a missing PATH directory does not stop it
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    env().Set("PATH", c.path);
    std::string dir = Path("GATE/");
    std::string name = "ZCAT.EXE";
    EXPECT_EQ(FindFile(dir, name), 1);
    EXPECT_EQ(support::Status.ErrorStatus, -1);
    EXPECT_EQ(support::Status.StatusMessage, Path("P2/"));
    EXPECT_EQ(dir, Path("GATE/"));
  }
}

// A failed open does not say whether the file or its directory is missing, so FindFile tries a
// scratch file in the directory. If that works, the file is missing; if it fails, the probe's own
// status is reported. The scratch file must be gone afterwards.
TEST_F(FileAccessTest, AMissingFileOrDirectoryIsToldApartByTheProbe) {
  env().Set("PATH", Path("P1"));
  const struct {
    const char* dir;
    int probeFault;  // the probe's own open fails with this (0: no fault)
    int status;
    const char* text;
  } kCases[] = {
      {"GATE/", 0, st::kFileNotFound, " File not found"},
      {"nodir/", 0, st::kPathNotFound, " Path not found"},
      {"GATE/", st::kPermissionDenied, st::kPermissionDenied, " Permission denied"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // One refusal is enough, since it is bound to the probe's name and leaves the search for
    // NOPE.TXT alone.
    if (c.probeFault != 0) files().FailOpens("!SCRAP!.$$$", c.probeFault, 1);
    std::string dir = Path(c.dir);
    std::string name = "NOPE.TXT";
    EXPECT_EQ(FindFile(dir, name), 0);
    EXPECT_EQ(support::Status.ErrorStatus, c.status);
    EXPECT_EQ(support::Status.StatusMessage, "< " + Path(c.dir) + "NOPE.TXT" + c.text + "! >");
    EXPECT_FALSE(Exists(std::string(c.dir) + "!SCRAP!.$$$"));
  }
}

// A refused open costs one second. After four refusals the file is found quietly; the fifth brings
// the notice and one tune. With 100 planned refusals the search ends after 16 tries and 16
// seconds, having played its tune but removed the notice.
TEST_F(FileAccessTest, AHeldFileIsTriedSixteenTimesOneSecondApart) {
  const struct {
    int held;  // opens refused before the file is let go
    int status;
    int found;
    bool notice;
    int tunes;
    double slept;
  } kCases[] = {
      {4, st::kOk, 1, false, 0, 4.0},
      {5, st::kOk, 1, true, 1, 5.0},               // the notice stays after a later success
      {100, st::kAlreadyOpen, 0, false, 1, 16.0},  // given up: row 25 cleared
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.held);
    common::ResetCommonState();
    support::Status.SoundLevel = 2.0;
    // The second row leaves its notice on the screen, so without this the next row could see an
    // old one.
    screen().Clear();
    files().FailOpens("VORKEL.DUP", st::kAlreadyOpen, c.held);
    // The refusal, sleep and tune counters run on through the loop, so a row compares differences,
    // not totals.
    int refusedBefore = files().Refused();
    double sleptBefore = clock().Slept();
    std::size_t tunesBefore = speaker().Tunes().size();
    std::string dir = Path("GATE/");
    std::string name = "VORKEL.DUP";
    EXPECT_EQ(FindFile(dir, name), c.found);
    EXPECT_EQ(support::Status.ErrorStatus, c.status);
    EXPECT_EQ(files().Refused() - refusedBefore, std::min(c.held, 16));
    EXPECT_NEAR(clock().Slept() - sleptBefore, c.slept, 0.05 * c.slept);
    EXPECT_EQ(speaker().Tunes().size() - tunesBefore, static_cast<std::size_t>(c.tunes));
    EXPECT_EQ(Row(25).substr(19, 38) == " < Waiting for File to be released! > ", c.notice);
    if (c.notice) {
      EXPECT_EQ(screen().At(25, 21).attr, platform::MakeAttr(14, 4));
    }
    // The last row uses up 16 of its 100 refusals; this drops the rest, so that they do not reach
    // later opens.
    files().FailOpens("", 0, 0);
  }
  // The message is that of the last row, the one where the file was given up.
  EXPECT_EQ(support::Status.StatusMessage, "< " + Path("GATE/") + "VORKEL.DUP Already open! >");
}

// Without waiting there would be a single refusal. The 1000 planned ones outlast the 16 tries, so
// the status is reported in the end.
TEST_F(FileAccessTest, ThePermissionDeniedStatusIsWaitedForToo) {
  files().FailOpens("VORKEL.DUP", st::kPermissionDenied, 1000);
  std::string dir = Path("GATE/");
  std::string name = "VORKEL.DUP";
  EXPECT_EQ(FindFile(dir, name), 0);
  EXPECT_EQ(files().Refused(), 16);
  EXPECT_EQ(support::Status.StatusMessage,
            "< " + Path("GATE/") + "VORKEL.DUP Permission denied! >");
}

// Mostly the capitals differ, but 53 is worded differently and 70 has its own text in the gateway
// table only: the utility gives it the same text as the unlisted 5. Status 76 reads alike in both.
TEST_F(FileAccessTest, TheTwoTextTablesDiffer) {
  const struct {
    int status;
    const char* gateway;
    const char* utility;
  } kCases[] = {
      {52, " Bad filename or number", " Bad Filename or Number"},
      {53, " File not found", " Not Found"},
      {55, " Already open", " Already Open"},
      {64, " Bad filename", " Bad Filename"},
      {67, " Too many files", " Too Many Files"},
      {70, " Permission denied", " Unknown Access Error"},
      {75, " Path/File access error", " Path/File Access Error"},
      {76, " Path not found", " Path not found"},
      {5, " Unknown access error", " Unknown Access Error"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.status);
    EXPECT_EQ(FileErrorText(c.status), c.gateway);
    EXPECT_EQ(UtilityFileErrorText(c.status), c.utility);
  }
}

TEST_F(FileAccessTest, TheUtilityVariantRetriesOnceWithoutWaitingOrProbing) {
  env().Set("PATH", Path("P1") + ":" + Path("P2"));
  // A refused open: the given directory is tried once more at once.
  files().FailOpens("VORKEL.DUP", st::kAlreadyOpen, 1);
  std::string dir = Path("GATE/");
  std::string name = "VORKEL.DUP";
  // The single planned refusal is spent on the first try, so success here needs the second one,
  // and the unmoved clock shows that no wait came between.
  EXPECT_EQ(UtilityFindFile(dir, name), 1);
  EXPECT_EQ(support::Status.ErrorStatus, 0);
  EXPECT_EQ(clock().Slept(), 0.0);

  name = "ZCAT.EXE";
  EXPECT_EQ(UtilityFindFile(dir, name), 1);
  EXPECT_EQ(support::Status.ErrorStatus, -1);
  EXPECT_EQ(support::Status.StatusMessage, Path("P2/"));

  // A missing directory keeps its own status although the PATH directories exist.
  files().FailOpens("!SCRAP!.$$$", st::kPermissionDenied, 1);
  // The probe failure planned above is a trap: had this variant probed, that refusal would have
  // been reported or counted.
  dir = Path("nodir/");
  name = "!CHECKS!.IT";
  EXPECT_EQ(UtilityFindFile(dir, name), 0);
  EXPECT_EQ(support::Status.ErrorStatus, st::kPathNotFound);
  EXPECT_EQ(support::Status.StatusMessage, "< " + Path("nodir/") + "!CHECKS!.IT Path not found! >");

  dir = Path("GATE/");
  EXPECT_EQ(UtilityFindFile(dir, name), 0);
  EXPECT_EQ(support::Status.ErrorStatus, st::kFileNotFound);
  EXPECT_EQ(support::Status.StatusMessage, "< " + Path("GATE/") + "!CHECKS!.IT Not Found! >");
  // The one refusal is that of VORKEL.DUP at the start.
  EXPECT_EQ(files().Refused(), 1);  // no probe file was made
}

}  // namespace
}  // namespace vorkel::support
