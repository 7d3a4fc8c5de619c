// The duplicate histories over simulated runs, and their file.
#include "gateway/shared/duplicate_history.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/fidonet/fidonet_state.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "support/gateway_test.h"

namespace vorkel::shared {
namespace {

using support::Cfg;

// What the export does with one message that it writes whenever it is new.
bool PassedOnce(const std::string& text, const std::string& date, const std::string& subject,
                const std::string& fileName) {
  // The check has to come before the recording: once recorded, the identifier is part of the
  // history and would be found as its own duplicate. A duplicate is not recorded a second time.
  const std::string identifier = ExportIdentifier(text, date, subject);
  if (IsExportDuplicate(identifier, fileName)) return true;
  RecordExported(identifier);
  return false;
}

// Histories, Cfg and the other program-wide values outlive a single call, so the tests start from
// the base fixture's state and simulate a new run with NextRun.
class DuplicateHistoryTest : public test::GatewayTest {
 protected:
  void SetUp() override {
    GatewayTest::SetUp();
    // LoadDuplicateHistory finds its file through HomeDir, so this must be set before the first
    // load.
    Cfg.HomeDir = Root();
  }
  // The end of one run and the start of the next: only the file carries the histories.
  void NextRun() {
    // Saving comes first because the reset drops the histories in memory. HomeDir is set again
    // after the reset, so that the load finds the same file.
    SaveDuplicateHistory();
    run::ResetProgramState();
    Cfg.HomeDir = Root();
    LoadDuplicateHistory();
  }
  std::string Blanks(std::size_t n) { return std::string(n, ' '); }
};

// The first load creates an empty file, yet the histories in memory are already filled with
// blanks. Only the save gives the file its two blocks of 10,000 characters, export first and
// import second.
TEST_F(DuplicateHistoryTest, NewInstallationWritesBothBlocks) {
  LoadDuplicateHistory();
  EXPECT_EQ(Cfg.DuplicateFile, Root() + "VORKEL.DUP");
  EXPECT_TRUE(Exists("VORKEL.DUP"));
  EXPECT_EQ(ReadFile("VORKEL.DUP"), "");
  EXPECT_FALSE(PassedOnce("\1MSGID: 1:234/56 2a103020\rText\r", "", "", "1.MSG"));
  // The blank between address and serial is dropped, and the 16 characters go after the blanks.
  // The history is now 10,016 long, and the save keeps its last 10,000: 9,984 blanks and the
  // identifier.
  EXPECT_EQ(Histories.ExportHistory, Blanks(10000) + "1:234/562a103020");
  SaveDuplicateHistory();
  EXPECT_EQ(ReadFile("VORKEL.DUP"), Blanks(10000 - 16) + "1:234/562a103020" + Blanks(10000));

  // An import run: newest first.
  NextRun();
  // Unlike IsExportDuplicate, this check also records an identifier it does not know, and puts it
  // at the front. After two calls the block therefore starts with the second one.
  EXPECT_FALSE(IsImportDuplicate("one@site"));
  EXPECT_FALSE(IsImportDuplicate("two@site"));
  SaveDuplicateHistory();
  const std::string file = ReadFile("VORKEL.DUP");
  // A shorter file must stop the test here, since substr throws when it starts past the end.
  ASSERT_EQ(file.size(), 20000u);
  EXPECT_EQ(file.substr(10000, 16), "two@siteone@site");
  EXPECT_EQ(file.substr(10016), Blanks(10000 - 16));
  EXPECT_EQ(file.substr(0, 10000), Blanks(10000 - 16) + "1:234/562a103020");
}

// An identifier counts as known when it occurs anywhere in the history, even across two
// neighbours. Import puts new ones in front, so "cd" and then "ab" make "abcd", which holds "bc";
// export appends them, so there the order of the cases gives the order in the text.
TEST_F(DuplicateHistoryTest, SubstringRuleAcrossIdentifiers) {
  LoadDuplicateHistory();
  const struct {
    const char* identifier;
    bool duplicate;
  } kImport[] = {
      {"longer-id@site.example", false},
      {"longer-id@site.example", true},
      {"id@site", true},  // part of an earlier, longer identifier
      {"cd", false},
      {"ab", false},
      {"bc", true},       // straddles "ab" and "cd": the history has no separators
      {"ample  ", true},  // the blanks of the unfilled history count as well
  };
  for (const auto& c : kImport) {
    SCOPED_TRACE(c.identifier);
    EXPECT_EQ(IsImportDuplicate(c.identifier), c.duplicate);
  }
  const struct {
    const char* text;
    bool duplicate;
  } kExport[] = {
      {"\1MSGID: 2:250/1 ab\r", false},
      {"\1MSGID: 2:250/1 cd\r", false},
      {"\1MSGID: 50/1ab2\r", true},  // "2:250/1ab2:250/1cd" holds it across the two
      {"\1MSGID: 2:250/1 ab\r", true},
  };
  for (const auto& c : kExport) {
    SCOPED_TRACE(c.text);
    // Cleared for each case, or the line logged for an earlier duplicate would still be there when
    // a new message is expected to log nothing.
    support::Status.PendingLogLine.clear();
    EXPECT_EQ(PassedOnce(c.text, "", "", "VRK1.PKT"), c.duplicate);
    EXPECT_EQ(support::Status.PendingLogLine,
              c.duplicate ? "VRK1.PKT Contains a duplicate message" : "");
  }
}

TEST_F(DuplicateHistoryTest, ExportIdentifierEndsAtTheLineEndAndOnlyRecordingKeepsIt) {
  LoadDuplicateHistory();
  // The control line may start with an asterisk instead of the \1 byte, and a line feed ends it as
  // well as a carriage return does.
  const std::string identifier = ExportIdentifier("*MSGID: 2:250/1 ab\nBody text\n", "", "");
  EXPECT_EQ(identifier, "2:250/1ab");
  EXPECT_FALSE(IsExportDuplicate(identifier, "P.PKT"));
  EXPECT_FALSE(IsExportDuplicate(identifier, "P.PKT"));  // a failed write leaves no trace
  RecordExported(identifier);
  EXPECT_TRUE(IsExportDuplicate(identifier, "P.PKT"));
}

// The export history grows with each recorded identifier until BoundExportHistory cuts it to half
// the run limit, dropping the oldest text at the front. Lookups after the cut must agree with the
// shortened text.
TEST_F(DuplicateHistoryTest, ARunKeepsABoundedExportHistoryWithItsNewestIdentifiers) {
  LoadDuplicateHistory();
  std::vector<std::string> identifiers;
  for (int i = 0; Histories.ExportHistory.size() <= kRunExportHistoryLength; ++i) {
    // Each identifier has 15 characters, 7 for the address and 8 for the number. The running
    // number makes them all different, so a hit can't come from a repeated one.
    identifiers.push_back(fmt::format("2:250/{}{:08x}", i % 7, i));
    RecordExported(identifiers.back());
  }
  BoundExportHistory();
  EXPECT_EQ(Histories.ExportHistory.size(), kRunExportHistoryLength / 2);
  EXPECT_TRUE(IsExportDuplicate(identifiers.back(), "P.PKT"));
  // The ten extra places keep this probe clear of the cut, which falls near the middle of the
  // list.
  EXPECT_TRUE(IsExportDuplicate(identifiers[identifiers.size() / 2 + 10], "P.PKT"));
  EXPECT_FALSE(IsExportDuplicate(identifiers.front(), "P.PKT"));
  SaveDuplicateHistory();
  EXPECT_EQ(ReadFile("VORKEL.DUP").substr(0, 10000), Histories.ExportHistory.substr(
                                                         Histories.ExportHistory.size() - 10000));
}

TEST_F(DuplicateHistoryTest, ExportIdentifierWithoutMsgIdIsMadeFromTheHeader) {
  LoadDuplicateHistory();
  fidonet::Fido.Header.origZone = 1;
  fidonet::Fido.Header.origNet = 234;
  fidonet::Fido.Header.origNode = 56;
  const std::string date = "21 Dec 94  14:05:09";
  // 71 times 65 for the A's plus 45 for the hyphen is 4660, hexadecimal 1234. Only the last two
  // digits, 34, enter the identifier, between the address 1:234/56 and the time 140509.
  const std::string subject = std::string(71, 'A') + "-";  // adds up to hexadecimal 1234
  // A missing MSGID, one holding just a blank and an empty one all lead to the identifier made
  // from the header.
  for (const char* text : {"No control line\r", "\1MSGID: \rText\r", "\1MSGID:\rText\r"}) {
    SCOPED_TRACE(text);
    // The three texts give the same identifier, so without a fresh history the second one would
    // already be a duplicate.
    Histories = {};
    LoadDuplicateHistory();
    EXPECT_FALSE(PassedOnce(text, date, subject, "2.MSG"));
    EXPECT_EQ(Histories.ExportHistory.substr(10000), "1:234/5634140509");
    EXPECT_TRUE(PassedOnce(text, date, subject, "2.MSG"));
  }
}

// Forgetting takes an identifier back out of the import history, so that an article that was set
// aside is not refused as a duplicate the next time.
TEST_F(DuplicateHistoryTest, ForgottenArticleIsImportedWhenItComesAgain) {
  LoadDuplicateHistory();
  EXPECT_FALSE(IsImportDuplicate("set-aside@site"));
  EXPECT_FALSE(IsImportDuplicate("kept@site"));
  ForgetImportIdentifier("set-aside@site");
  // "kept@site", then the first 10,000 of the history before it, less the forgotten 14.
  EXPECT_EQ(Histories.ImportHistory, "kept@site" + Blanks(10000 - 14));
  ForgetImportIdentifier("");  // nothing to forget
  ForgetImportIdentifier("absent");
  // 9 characters of "kept@site" and 9,986 blanks. Neither the empty nor the absent identifier
  // changed the length.
  EXPECT_EQ(Histories.ImportHistory.size(), 9995u);
  NextRun();
  EXPECT_FALSE(IsImportDuplicate("set-aside@site"));
  EXPECT_TRUE(IsImportDuplicate("kept@site"));
}

TEST_F(DuplicateHistoryTest, ShorterImportHistoryLeavesOlderBytesAtTheBlockEnd) {
  WriteFile("VORKEL.DUP", std::string(10000, 'e') + std::string(10000, 'i'));
  LoadDuplicateHistory();
  ForgetImportIdentifier("iiii");
  SaveDuplicateHistory();
  const std::string file = ReadFile("VORKEL.DUP");
  ASSERT_EQ(file.size(), 20000u);
  // The block is overwritten from its start and neither cleared nor padded, so its last 4
  // characters are those of the old file. With padding they would be blanks here.
  EXPECT_EQ(file, std::string(10000, 'e') + std::string(10000, 'i'));  // 9,996 written, 4 kept
  NextRun();
  EXPECT_EQ(Histories.ImportHistory, std::string(10000, 'i'));
}

TEST_F(DuplicateHistoryTest, OldIdentifiersAgeOutOverRuns) {
  LoadDuplicateHistory();
  EXPECT_FALSE(IsImportDuplicate("first-import@site"));
  EXPECT_FALSE(PassedOnce("\1MSGID: 9:9/9 first\r", "", "", "1.MSG"));
  // Each run adds 2,500 characters per direction; four more runs push the first ones out.
  for (int run = 0; run < 5; ++run) {
    NextRun();
    SCOPED_TRACE(run);
    const bool stillKnown = run < 4;
    std::string importId = "first-import@site";
    // Looked up with find, because IsImportDuplicate would record the identifier again when it is
    // gone and so change what the next run sees.
    EXPECT_EQ(Histories.ImportHistory.find(importId) != std::string::npos, stillKnown);
    EXPECT_EQ(Histories.ExportHistory.find("9:9/9first") != std::string::npos, stillKnown);
    for (int i = 0; i < 100; ++i) {
      // One digit, a hyphen, four digits and 19 x's make 25 characters. On the export side 100 of
      // them add 2,500 a run, so four runs fill the block of 10,000 and leave no room for the
      // first identifier.
      const std::string id = fmt::format("{}-{}{}", run, 1000 + i, std::string(19, 'x'));
      ASSERT_EQ(id.size(), 25u);
      EXPECT_FALSE(IsImportDuplicate(id + "@"));
      EXPECT_FALSE(PassedOnce("\1MSGID: " + id + "\r", "", "", "1.MSG"));
    }
  }
}

TEST_F(DuplicateHistoryTest, OddSizedFilesAreReadAsFarAsTheyGo) {
  WriteFile("VORKEL.DUP", "abcdefg");
  LoadDuplicateHistory();
  EXPECT_EQ(Histories.ExportHistory, "abcdefg" + Blanks(9993));
  EXPECT_EQ(Histories.ImportHistory, Blanks(10000));
  // "cde" lies inside the text that was read, so it counts as a duplicate and nothing is recorded;
  // the save then writes back just what was loaded, padded with blanks.
  EXPECT_TRUE(PassedOnce("\1MSGID: cde\r", "", "", "1.MSG"));
  SaveDuplicateHistory();
  EXPECT_EQ(ReadFile("VORKEL.DUP"), "abcdefg" + Blanks(19993));

  // Any byte value may occur, zero included, so the histories must go by length and not end at a
  // zero byte. The fixed seed gives the same file on each run of the test.
  std::string big(1'000'000, '\0');
  std::mt19937 random(3);
  for (char& c : big) c = static_cast<char>(random() % 256);
  WriteFile("VORKEL.DUP", big);
  run::ResetProgramState();
  Cfg.HomeDir = Root();
  LoadDuplicateHistory();
  EXPECT_EQ(Histories.ExportHistory, big.substr(0, 10000));
  EXPECT_EQ(Histories.ImportHistory, big.substr(10000, 10000));
  EXPECT_FALSE(IsImportDuplicate("fresh-id"));
  SaveDuplicateHistory();
  const std::string file = ReadFile("VORKEL.DUP");
  ASSERT_EQ(file.size(), big.size());  // never shortened
  EXPECT_EQ(file.substr(10000, 8), "fresh-id");
  // The 8 new characters in front push the last 8 out of the import block. Nothing past the two
  // blocks is touched.
  EXPECT_EQ(file.substr(10008, 9992), big.substr(10000, 9992));
  EXPECT_EQ(file.substr(20000), big.substr(20000));
}

TEST_F(DuplicateHistoryTest, NothingIsWrittenWithoutALoadOrAFile) {
  // Set by hand because no load has done it. The save thus has a file name and an existing file,
  // and what holds it back is the missing load.
  Cfg.DuplicateFile = Root() + "VORKEL.DUP";
  WriteFile("VORKEL.DUP", "untouched");
  SaveDuplicateHistory();  // never loaded in this run
  EXPECT_EQ(ReadFile("VORKEL.DUP"), "untouched");

  LoadDuplicateHistory();
  std::remove(Path("VORKEL.DUP").c_str());
  SaveDuplicateHistory();  // the file went away: not created at the end
  EXPECT_FALSE(Exists("VORKEL.DUP"));
}

// Random short identifiers compare the duplicate answer with a plain search of the same history.
// With three letters and lengths of 1 to 6, both hits and misses come up, and the q's loaded from
// the file can match none of them.
TEST_F(DuplicateHistoryTest, ExportAnswersMatchPlainFindOverAWholeRun) {
  WriteFile("VORKEL.DUP", std::string(20000, 'q'));
  LoadDuplicateHistory();
  std::mt19937 random(5);
  for (int i = 0; i < 3000; ++i) {
    // At least one letter, since an empty MSGID would get the identifier made from the header
    // instead.
    std::string id(1 + random() % 6, 'a');
    for (char& c : id) c = static_cast<char>('a' + random() % 3);
    // Copied before the call, which appends the identifier when it is new.
    const std::string before = Histories.ExportHistory;
    const bool expected = before.find(id) != std::string::npos;
    ASSERT_EQ(PassedOnce("\1MSGID: " + id + "\r", "", "", "P.PKT"), expected) << id;
    EXPECT_EQ(Histories.ExportHistory, expected ? before : before + id);
  }
}

}  // namespace
}  // namespace vorkel::shared
