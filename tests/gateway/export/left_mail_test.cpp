// What a stopped run left of its mail jobs: whole jobs passed, broken ones taken back.
#include "gateway/export/left_mail.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/support/kept_files.h"
#include "gateway/export/export_state.h"
#include "gateway/export/mail_journal.h"
#include "gateway/shared/duplicate_history.h"
#include "netmail_fixture.h"

namespace vorkel::test {
namespace {

using exporting::EarlierRun;
using exporting::PassedSource;

// Each test journals what a stopped run had done, lays out the spool files it left and lets
// TakeUpLeftMail judge them. The verdict shows in two places: the export history, searched by
// identifier, and EarlierRun, searched by the source's key.
class LeftMailTest : public NetmailTest {
 protected:
  const PassedSource stored{false, "2:250/7abc", "1.MSG/2:250/7abc"};
  const PassedSource fromPacket{true, "2:250/7def", "0001.PKT/3"};
  // Journal calls belong before this one, because it closes the journal that they write to.
  void Leave(const std::vector<std::string>& spoolFiles) {
    for (const std::string& name : spoolFiles) WriteFile("UUCP/OUT/" + name, "x");
    support::CloseKeptFiles();  // the stopped run's journal, as the next run finds it
  }
  bool Passed(const std::string& identifier) {
    return shared::Histories.ExportHistory.find(identifier) != std::string::npos;
  }
};

TEST_F(LeftMailTest, AWholeJobIsPassedAndABrokenOneRemoved) {
  const struct {
    const char* what;
    bool wholeLine, sentLine, droppedLine;
    std::vector<std::string> spool;  // left in InternetInDir
    bool passed;
  } kCases[] = {
      {"journaled sent, taken by the transport", true, true, false, {}, true},
      {"journaled sent, still waiting", true, true, false, {"0001.DAT", "0001.XQT", "0001.CMD"},
       true},
      {"its command file there", true, false, false, {"0001.DAT", "0001.XQT", "0001.CMD"}, true},
      {"only its data file", true, false, false, {"0001.DAT"}, false},
      {"data and execute files", true, false, false, {"0001.DAT", "0001.XQT", "0001.TMP"}, false},
      {"its data file whole and gone: the transport took it", true, false, false, {}, true},
      {"stopped while its data file was written, or before it was journaled whole", false, false,
       false, {"0001.DAT"}, false},
      {"stopped before its data file", false, false, false, {}, false},
      {"taken back after a failure", true, false, true, {}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Every case uses the same identifier and key, so a passed case would make the following ones
    // look passed if the history and EarlierRun were kept.
    Fresh();
    exporting::JournalMailData("0001.DAT", stored);
    if (c.wholeLine) exporting::JournalMailWhole("0001.DAT");
    if (c.sentLine) exporting::JournalMailSent("0001.DAT");
    if (c.droppedLine) exporting::JournalMailDropped("0001.DAT");
    Leave(c.spool);
    exporting::TakeUpLeftMail();
    EXPECT_EQ(Passed("2:250/7abc"), c.passed);
    // This is asked before the subscript below, which would itself insert a missing key.
    EXPECT_EQ(EarlierRun.StoredEarlier.contains(stored.key), c.passed);
    if (c.passed) {
      EXPECT_EQ(EarlierRun.StoredEarlier[stored.key], "MAIL 0001.DAT");
      EXPECT_EQ(Names("UUCP/OUT/").size(), c.spool.size()) << "a whole job stays";
    } else {
      EXPECT_TRUE(Names("UUCP/OUT/").empty()) << "what it left is removed";
    }
  }
}

// 0001.PKT is still in the scratch directory, so its message must be known by key when the packet
// is read again. 0002.PKT is gone and needs no key, yet the identifiers of both messages enter the
// history.
TEST_F(LeftMailTest, NoticesCopiesAndPacketMessagesAreKnownAgain) {
  WriteFile("GATE/SCRATCH/0001.PKT", "still there");
  exporting::JournalNotice("NOADDRESS", stored);
  exporting::JournalReaddressed("2:250/5", {false, "2:250/7x", "2.MSG/2:250/7x"});
  exporting::JournalMailData("0001.DAT", fromPacket);
  exporting::JournalMailWhole("0001.DAT");
  exporting::JournalMailSent("0001.DAT");
  exporting::JournalMailData("0002.DAT", {true, "2:250/7gone", "0002.PKT/1"});
  exporting::JournalMailWhole("0002.DAT");
  exporting::JournalMailSent("0002.DAT");
  Leave({});
  // Appended after Leave has closed the journal, without a line end and with the key broken off at
  // 3.M.
  std::ofstream(exporting::MailJournalPath(), std::ios::app) << "0 NOTICE ZONE S 2:250/7cut 3.M";
  exporting::TakeUpLeftMail();
  EXPECT_EQ(EarlierRun.StoredEarlier[stored.key], "NOTICE NOADDRESS");
  EXPECT_EQ(EarlierRun.StoredEarlier["2.MSG/2:250/7x"], "COPY 2:250/5");
  EXPECT_EQ(EarlierRun.StoredEarlier.size(), 2u) << "a line cut by the kill counts for nothing";
  EXPECT_EQ(EarlierRun.PassedEarlier, std::set<std::string>{"0001.PKT/3"})
      << "a packet that is gone was finished";
  EXPECT_TRUE(Passed("2:250/7def"));
  EXPECT_TRUE(Passed("2:250/7gone"));
}

// The history must hold the identifier once the journal is gone, or the next run would have no
// record that this message was exported.
TEST_F(LeftMailTest, ClosingSavesTheHistoryThenRemovesTheJournal) {
  exporting::JournalMailData("0001.DAT", stored);
  shared::RecordExported("2:250/7abc");
  exporting::CloseMailJournal();
  EXPECT_FALSE(Exists("GATE/VRKJOBS.JNL"));
  EXPECT_NE(ReadFile("GATE/VORKEL.DUP").find("2:250/7abc"), std::string::npos);
}

}  // namespace
}  // namespace vorkel::test
