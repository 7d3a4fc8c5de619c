// The crash-safe file steps: whole files or none, appends taken back, renames that never replace,
// the journal.
#include "common/support/safe_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/support/file_ops.h"
#include "common/support/kept_files.h"
#include "common/support/status.h"
#include "support/common_test.h"

namespace vorkel::support {
namespace {

class SafeFilesTest : public test::CommonTest {};

TEST_F(SafeFilesTest, AWholeFileAppearsOnlyWhenEveryByteIsWritten) {
  const struct {
    const char* what;
    std::int64_t room;  // bytes the disk takes; -1: no limit
    bool taken;         // the name exists already
    int status;
    std::vector<std::string> files;
  } kCases[] = {
      {"room enough", -1, false, 0, {"7.MSG"}},
      {"the disk fills inside it", 10, false, 61, {}},
      {"the name was taken meanwhile", -1, true, 58, {"7.MSG"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The framework has already called SetUp once and will call TearDown at the end, so this order
    // keeps the pairs matched while each case gets a fresh fixture.
    TearDown();
    SetUp();
    MakeDir("NET");
    if (c.taken) WriteFile("NET/7.MSG", "another program's");
    // The limit is set on the temporary name, where the bytes go first: with room for 10 of the
    // 100, the write breaks off with 61 before 7.MSG exists.
    files().FailWrites(c.room >= 0 ? ".TMP" : "", c.room, 61);
    EXPECT_EQ(CreateWholeFile(Path("NET/"), "7.MSG", std::string(100, 'm')), c.status);
    EXPECT_EQ(Status.ErrorStatus, c.status);
    std::vector<std::string> names;
    for (const char* name : {"7.MSG", "7.TMP"})
      if (Exists(std::string("NET/") + name)) names.push_back(name);
    EXPECT_EQ(names, c.files) << "never a temporary file left, never a cut message";
    // A taken name must keep the other program's text, so status 58 also means that nothing was
    // overwritten.
    const std::string kept = c.taken ? "another program's" : std::string(100, 'm');
    if (!c.files.empty()) {
      EXPECT_EQ(ReadFile("NET/7.MSG"), kept);
    }
  }
}

TEST_F(SafeFilesTest, CutBackTakesBackAppendsAndZeroRemoves) {
  WriteFile("P.TMP", "header+message one+half of two");
  // The first 18 bytes are "header+" (7) and "message one" (11), so the half-written second
  // message goes.
  EXPECT_EQ(CutFileBack(Path("P.TMP"), 18), 0);
  EXPECT_EQ(ReadFile("P.TMP"), "header+message one");
  // A length of 0 deletes the file instead of leaving an empty one.
  EXPECT_EQ(CutFileBack(Path("P.TMP"), 0), 0);
  EXPECT_FALSE(Exists("P.TMP"));
}

TEST_F(SafeFilesTest, ARemovedKeptJournalIsClosedAndGone) {
  const std::string path = Path("P.JNL");
  ASSERT_EQ(JournalDelivered(path, 1200, "VRK001.D"), 0);
  RemoveKeptFile(path);
  EXPECT_FALSE(Exists("P.JNL"));
  // A handle still kept would append to the removed file and leave none under the name.
  ASSERT_EQ(JournalDelivered(path, 2400, "VRK002.D"), 0);
  // The journal's handle stays open between deliveries, so it is closed before the file is read
  // back.
  CloseKeptFile(path);
  EXPECT_EQ(ReadFile("P.JNL"), "2400 VRK002.D\n");
  RemoveKeptFile(path);
  // Cleared first, so that the check below sees only what the second removal, with no file there,
  // leaves behind.
  Status.ErrorStatus = 0;
  RemoveKeptFile(path);
  EXPECT_EQ(Status.ErrorStatus, 0) << "an absent journal is no fault";
}

TEST_F(SafeFilesTest, RenameIntoPlaceTakesTheNextFreeNameWhenItsOwnIsTaken) {
  MakeDir("IN");
  WriteFile("IN/VRK00003.PKT", "someone else's");
  WriteFile("WORK.PKT", "ours");
  std::string name = "VRK00003.PKT";
  // The name is passed in and out: 00003 is taken, so the pattern and width 5 give 00004, and the
  // caller learns the name really used.
  EXPECT_EQ(RenameIntoPlace(Path("WORK.PKT"), Path("IN/"), name, "VRK*.PKT", 5), 0);
  EXPECT_EQ(name, "VRK00004.PKT");
  EXPECT_EQ(ReadFile("IN/VRK00004.PKT"), "ours");
  EXPECT_EQ(ReadFile("IN/VRK00003.PKT"), "someone else's");
}

TEST_F(SafeFilesTest, TheJournalReadsBackItsCompleteLinesOnly) {
  const std::string path = Path("P.JNL");
  EXPECT_TRUE(ReadJournal(path).empty()) << "absent: nothing delivered";
  EXPECT_EQ(JournalDelivered(path, 1200, "VRK001.D"), 0);
  // The name itself holds a blank, so only the first blank of a line parts length from name.
  EXPECT_EQ(JournalDelivered(path, 2400, "VRK002.D 7.TMP"), 0);
  // One call can record several deliveries, each on its own line: three calls make four entries.
  EXPECT_EQ(JournalDelivered(path, {{3000, "VRK003.D"}, {3500, "VRK004.D"}}), 0);
  CloseKeptFile(path);
  AppendToFile(path, "3600 VRK0");  // a line cut by a kill
  const std::vector<JournalEntry> entries = ReadJournal(path);
  // An ASSERT, because the indexing below needs all four entries. The cut line for 3600 has no
  // line end and must not become a fifth.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].length, 1200);
  EXPECT_EQ(entries[0].name, "VRK001.D");
  EXPECT_EQ(entries[1].length, 2400);
  EXPECT_EQ(entries[1].name, "VRK002.D 7.TMP");
  EXPECT_EQ(entries[2].length, 3000);
  EXPECT_EQ(entries[3].name, "VRK004.D");
}

}  // namespace
}  // namespace vorkel::support
