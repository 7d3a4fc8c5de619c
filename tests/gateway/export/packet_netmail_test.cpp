// Netmail read from packets: an rmail job, a notice, or the packet kept; never written twice.
#include "gateway/export/packet_netmail.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "common/lists/newsgroup_table.h"
#include "common/support/kept_files.h"
#include "common/support/run_end.h"
#include "gateway/export/export_direction.h"
#include "gateway/export/export_state.h"
#include "gateway/export/packet_intake.h"
#include "gateway/export/packet_step.h"
#include "gateway/export/spool_names.h"
#include "gateway/run/program_state.h"
#include "gateway/shared/duplicate_history.h"
#include "netmail_fixture.h"
#include "platform/dos_status.h"

namespace vorkel::test {
namespace {

class PacketNetmailTest : public NetmailTest {
 protected:
  void ReadPacketOf(const TestMessage& message) {
    WriteFile("GATE/SCRATCH/0001.PKT", PacketBytes("", {message}));
    exporting::PacketStep step;
    exporting::ReadPackets(step);
  }
  TestMessage Netmail(std::string text, std::string to = "Bob Smith") {
    TestMessage message;
    message.to = std::move(to);
    message.text = std::move(text);
    return message;
  }
};

TEST_F(PacketNetmailTest, ANetmailBecomesAMailJobWithoutATearLine) {
  ReadPacketOf(Netmail("\x01MSGID: 2:250/7 00000001\rto: bob@example.net\rHello Bob\r"));
  ASSERT_EQ(MailData(), std::vector<std::string>{"0001.DAT"});
  const std::string mail = ReadFile("UUCP/OUT/0001.DAT");
  EXPECT_EQ(mail.substr(mail.find("\n\n") + 2), "Hello Bob\n");
  EXPECT_EQ(HeaderOf(mail, "To"), "Bob Smith <bob@example.net>");
  EXPECT_EQ(HeaderOf(mail, "Lines"), "1");
  EXPECT_EQ(RmailLine("0001"), "C rmail bob@example.net");
  EXPECT_TRUE(Logged("0001.PKT E-Mail sent to Internet as: 0001.DAT"));
  EXPECT_TRUE(Names("GATE/SCRATCH/").empty()) << "the packet is done";
  EXPECT_NE(shared::Histories.ExportHistory.find("2:250/7"), std::string::npos) << "passed";
}

TEST_F(PacketNetmailTest, NetmailThatCannotGoOutIsAnsweredOrKept) {
  const struct {
    const char* what;
    TestMessage message;
    std::string logged;
    bool notice;
  } kCases[] = {
      {"no address", Netmail("Hello\r"),
       "0001.PKT Notified on lack of InterNet address for: 2:250/7", true},
      {"shell characters", Netmail("to: $(reboot)@example.net\rHello\r"),
       "0001.PKT Notified on lack of InterNet address for: 2:250/7", true},
      {"another zone", Netmail("\x01INTL 2:250/99 1:250/7\rto: bob@example.net\rHello\r"),
       "0001.PKT Notified about Zone Address problem for: 1:250/7", true},
      {"the sysop", Netmail("Hello\r", "Sysop"), "0001.PKT  Addressed for local action", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    ReadPacketOf(c.message);
    EXPECT_TRUE(MailData().empty());
    EXPECT_TRUE(Logged(c.logged)) << ReadFile("GATE/ERROR.LOG");
    EXPECT_EQ(Exists("FIDO/NETMAIL/1.MSG"), c.notice);
    EXPECT_EQ(Names("GATE/SCRATCH/"), std::vector<std::string>{"0001.BAD"})
        << "a problem: the packet is kept";
  }
}

TEST_F(PacketNetmailTest, AJobThatCannotBeWrittenKeepsThePacketAndRecordsNothing) {
  files().FailWrites("0001.XQT", 10, platform::status::kDiskFull);
  EXPECT_THROW(ReadPacketOf(Netmail("\x01MSGID: 2:250/7 00000001\rto: bob@example.net\rHi\r")),
               support::RunEnded);
  EXPECT_TRUE(Names("UUCP/OUT/").empty());
  EXPECT_EQ(Names("GATE/SCRATCH/"), std::vector<std::string>{"0001.PKT"});
  EXPECT_EQ(shared::Histories.ExportHistory.find("2:250/7"), std::string::npos);
}

// The spool is listed once per run: a file put there later under the job's name is another
// program's, and must neither be replaced nor removed with the job taken back.
TEST_F(PacketNetmailTest, AJobNameTakenAfterTheListingLeavesThatFileAlone) {
  EXPECT_FALSE(exporting::SpoolNameTaken("0001.DAT"));
  WriteFile("UUCP/OUT/0001.DAT", "another program's");
  EXPECT_THROW(ReadPacketOf(Netmail("\x01MSGID: 2:250/7 00000001\rto: bob@example.net\rHi\r")),
               support::RunEnded);
  EXPECT_EQ(Names("UUCP/OUT/"), std::vector<std::string>{"0001.DAT"});
  EXPECT_EQ(ReadFile("UUCP/OUT/0001.DAT"), "another program's");
  EXPECT_EQ(Names("GATE/SCRATCH/"), std::vector<std::string>{"0001.PKT"});
  EXPECT_EQ(shared::Histories.ExportHistory.find("2:250/7"), std::string::npos);
}

// Numbers are reserved ahead in blocks; a run ended by a failure must give back those it did
// not use, as a run that ends well does.
TEST_F(PacketNetmailTest, ARunEndedByAFailureGivesItsUnusedJobNumbersBack) {
  std::vector<TestMessage> mails;
  for (int i = 1; i <= 4; ++i)
    mails.push_back(
        Netmail(fmt::format("\x01MSGID: 2:250/7 {:08x}\rto: bob{}@example.net\rHi\r", i, i)));
  WriteFile("GATE/SCRATCH/0001.PKT", PacketBytes("", mails));
  files().FailWrites("0004.XQT", 10, platform::status::kDiskFull);
  EXPECT_THROW(exporting::RunExportDirection(), support::RunEnded);
  EXPECT_EQ(MailData(), (std::vector<std::string>{"0001.DAT", "0002.DAT", "0003.DAT"}));
  EXPECT_EQ(ReadFile("GATE/VORKEL.SEQ"), "0004\r\n");
}

// Echomail read before a netmail whose job fails is not yet in the batch: the next run, which
// reads the kept packet again, must send it, not take it for a duplicate.
TEST_F(PacketNetmailTest, EchomailBeforeAFailedJobIsSentByTheNextRun) {
  WriteFile("GATE/NEWSGRPS.TBL",
            "NET'S TAG-NAME, INTERNET NEWSGROUPS, OUTBOUND\r\n"
            "TEST.ECHO, alt.test, YES\r\n");
  const auto loadTable = [&] { lists::LoadNewsgroupTable(Path("GATE/NEWSGRPS.TBL")); };
  loadTable();
  std::vector<TestMessage> messages(2);
  for (int i = 0; i < 2; ++i)
    messages[i].text =
        fmt::format("AREA:TEST.ECHO\r\x01MSGID: 2:250/7 {:08x}\rEcho {}\r", i + 1, i + 1);
  messages.push_back(Netmail("\x01MSGID: 2:250/7 00000009\rto: bob@example.net\rHi\r"));
  WriteFile("GATE/SCRATCH/0001.PKT", PacketBytes("", messages));
  files().FailWrites(".XQT", 10, platform::status::kDiskFull);
  EXPECT_THROW(exporting::RunExportDirection(), support::RunEnded);
  shared::SaveDuplicateHistory();  // as the end of every run does
  support::CloseKeptFiles();

  files().FailWrites(".XQT", std::int64_t{1} << 40, platform::status::kDiskFull);
  const support::Settings settings = support::Cfg;  // the next run reads the same ones
  run::ResetProgramState();
  support::Cfg = settings;
  loadTable();
  shared::LoadDuplicateHistory();
  exporting::RunExportDirection();
  std::string batches;
  for (const std::string& name : MailData()) batches += ReadFile("UUCP/OUT/" + name);
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(batches.find(fmt::format("\nEcho {}\n", i)), std::string::npos);
  }
  EXPECT_NE(batches.find("\nHi\n"), std::string::npos);
}

TEST_F(PacketNetmailTest, AMessageAStoppedRunSentIsPassedWithoutASecondJob) {
  exporting::EarlierRun.PassedEarlier.insert("0001.PKT/1");
  ReadPacketOf(Netmail("to: bob@example.net\rHi\r"));
  EXPECT_TRUE(MailData().empty());
  EXPECT_TRUE(Names("GATE/SCRATCH/").empty());
}

}  // namespace
}  // namespace vorkel::test
