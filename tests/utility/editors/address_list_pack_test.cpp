// Packing an address list: the live records kept in order, the backup questions, failures.
#include "utility/editors/address_list_pack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/support/status.h"
#include "list_records.h"
#include "platform/dos_status.h"
#include "support/utility_test.h"

namespace vorkel::editors {
namespace {

using test::InternetRecordBytes;
using test::Joined;

// Answers the questions as scripted and notes what was asked.
class ScriptedPack : public PackDialogue {
 public:
  // The answers default to a plain pack that keeps its backup; a test changes them before calling
  // Pack.
  bool restore = false;
  bool retain = true;
  int restoreAsked = 0;
  int packingShown = 0;
  // One entry for each retain question, holding the default it was offered with. An empty vector
  // therefore means that the question was never asked.
  std::vector<bool> retainDefaults;

  bool RestoreExistingBackup() override {
    ++restoreAsked;
    return restore;
  }
  void ShowPacking() override { ++packingShown; }
  bool RetainBackup(bool defaultYes) override {
    retainDefaults.push_back(defaultYes);
    return retain;
  }
};

// Lays a ten-record list, keeps its live records apart as the expected result, and notes the state
// of the list after packing, while the list object still exists.
class AddressListPackTest : public test::UtilityTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, as LayList writes into the test tree.
    UtilityTest::SetUp();
    for (int i = 1; i <= 10; ++i) {
      const std::string n = std::to_string(i);
      // Deleted records stand near the start, in the middle and at the very end, so dropping the
      // last record is covered too. Seven of the ten stay.
      const bool deleted = i == 2 || i == 5 || i == 10;
      records_.push_back(InternetRecordBytes("u" + n + "@x.org", "User " + n, "261201", deleted));
      if (!deleted) live_.push_back(records_.back());
    }
    LayList();
  }
  // The ten-record list, and no backup.
  void LayList() {
    WriteFile("VORKEL.LST", Joined(records_));
    // A backup left by an earlier case would bring up the restore question in the next one. The
    // result is ignored because usually there is nothing to remove.
    std::remove(Path("VORKEL-B.LST").c_str());
  }
  // The list lives only inside this call, so its count and hold are copied to members before it
  // closes. A failed ASSERT_EQ here leaves only this function, not the calling test.
  void Pack(ScriptedPack& dialogue) {
    AddressListFile list(Path("VORKEL.LST"), InternetListKind());
    ASSERT_EQ(list.Open(), 0);
    PackAddressList(list, dialogue);
    count_ = list.Count();
    // After the files have changed places the hold must be on the list's own name, not on the
    // temporary file or the backup.
    held_ = list.Hold().Held() && list.Hold().Path() == Path("VORKEL.LST");
  }

  std::vector<std::string> records_;
  std::vector<std::string> live_;
  int count_ = -1;
  bool held_ = false;
};

TEST_F(AddressListPackTest, LiveRecordsStayInOrderAndTheOldListBecomesTheBackup) {
  const struct {
    bool retain;
    bool backupKept;
  } kCases[] = {{true, true}, {false, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.retain);
    LayList();
    ScriptedPack dialogue;
    dialogue.retain = c.retain;
    Pack(dialogue);
    EXPECT_EQ(ReadFile("VORKEL.LST"), Joined(live_));
    EXPECT_EQ(count_, 7);
    EXPECT_TRUE(held_);
    EXPECT_EQ(dialogue.restoreAsked, 0);
    EXPECT_EQ(dialogue.packingShown, 1);
    // Without an earlier backup the question is asked once, and its default is yes.
    EXPECT_EQ(dialogue.retainDefaults, std::vector<bool>{true});
    EXPECT_EQ(Exists("VORKEL-B.LST"), c.backupKept);
    if (c.backupKept) {
      // The backup holds all ten records, the deleted ones included, byte for byte.
      EXPECT_EQ(ReadFile("VORKEL-B.LST"), Joined(records_));
    }
    EXPECT_FALSE(Exists("VORKEL.$$$"));
  }
}

TEST_F(AddressListPackTest, AnExistingBackupBringsTheRestoreQuestion) {
  const std::string oldBackup = Joined({InternetRecordBytes("old@x.org", "Old")});
  // Restoring puts the old backup in the list's place, uses the backup up and asks nothing more.
  // Declining goes on with the pack: the old backup is replaced by the list as it was before
  // packing, and the retain question now defaults to no.
  const struct {
    bool restore;
    std::string list;
    std::string backup;
    std::vector<bool> retainDefaults;
  } kCases[] = {
      {true, oldBackup, "", {}},
      {false, Joined(live_), Joined(records_), {false}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.restore);
    LayList();
    WriteFile("VORKEL-B.LST", oldBackup);
    ScriptedPack dialogue;
    dialogue.restore = c.restore;
    Pack(dialogue);
    EXPECT_EQ(dialogue.restoreAsked, 1);
    EXPECT_EQ(ReadFile("VORKEL.LST"), c.list);
    EXPECT_EQ(ReadFile("VORKEL-B.LST"), c.backup);
    EXPECT_EQ(dialogue.retainDefaults, c.retainDefaults);
    EXPECT_TRUE(held_);
  }
}

TEST_F(AddressListPackTest, ANewListThatCannotBeWrittenLeavesTheOldListWhole) {
  // The new list is built under this temporary name, so the failure hits that file and not
  // VORKEL.LST. Afterwards the temporary file must be gone and the old list still held, so that
  // its editor can go on.
  files().FailWrites("VORKEL.$$$", 100, platform::status::kDiskFull);
  ScriptedPack dialogue;
  Pack(dialogue);
  EXPECT_EQ(ReadFile("VORKEL.LST"), Joined(records_));
  EXPECT_FALSE(Exists("VORKEL-B.LST"));
  EXPECT_FALSE(Exists("VORKEL.$$$"));
  EXPECT_TRUE(dialogue.retainDefaults.empty());  // no chance to delete the only copy
  EXPECT_NE(support::Status.StatusMessage.find("Not packed"), std::string::npos);
  EXPECT_TRUE(held_);
}

TEST_F(AddressListPackTest, TheNewListIsCompleteBeforeTheRetainQuestion) {
  // The retain question sees the new list on disk already.
  class Watching : public ScriptedPack {
   public:
    // The reader is passed in because this local class has no access to the fixture's ReadFile
    // through its own this.
    explicit Watching(std::function<std::string()> read) : read_(std::move(read)) {}
    bool RetainBackup(bool defaultYes) override {
      seen = read_();
      return ScriptedPack::RetainBackup(defaultYes);
    }
    std::string seen;

   private:
    std::function<std::string()> read_;
  } watching([this] { return ReadFile("VORKEL.LST"); });
  watching.retain = false;
  Pack(watching);
  // seen stays empty if the question is never asked, so this also proves that it was. The backup
  // is then deleted, because the answer is no.
  EXPECT_EQ(watching.seen, Joined(live_));
  EXPECT_FALSE(Exists("VORKEL-B.LST"));
}

}  // namespace
}  // namespace vorkel::editors
