// The news and mail jobs' execute and command files, byte for byte.
#include "gateway/export/uucp_jobs.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/support/screen_rows.h"
#include "export_fixture.h"
#include "gateway/export/export_state.h"
#include "gateway/export/job_names.h"
#include "gateway/export/job_numbers.h"

namespace vorkel::test {
namespace {

using exporting::JobFiles;

using UucpJobsTest = ExportTest;

TEST_F(UucpJobsTest, NewsAndMailJobLines) {
  const struct {
    const char* what;
    JobFiles job;
    JobFiles expected;
  } kCases[] = {
      {"news",
       exporting::NewsJobFiles("0A1F.DAT"),
       {{"0A1F.XQT",
         "U news gate\n"
         "Z\n"
         "F D.gate0A1F\n"
         "I D.gate0A1F\n"
         "C rnews \n"},
        {"0A1F.CMD",
         "S 0A1F.DAT D.gate0A1F news - 0A1F.DAT 0666\n"
         "S 0A1F.XQT X.gate0A1F news - 0A1F.XQT 0666\n"}}},
      {"mail",
       exporting::MailJobFiles("0B02.DAT", "jane@example.com"),
       {{"0B02.XQT",
         "U uucp gate\n"
         "Z\n"
         "F D.gate0B02\n"
         "I D.gate0B02\n"
         "C rmail jane@example.com\n"},
        {"0B02.CMD",
         "S 0B02.DAT D.gate0B02 uucp - 0B02.DAT 0666\n"
         "S 0B02.XQT X.gate0B02 uucp - 0B02.XQT 0666\n"}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.job.execute.name, c.expected.execute.name);
    EXPECT_EQ(c.job.execute.text, c.expected.execute.text);
    EXPECT_EQ(c.job.command.name, c.expected.command.name);
    EXPECT_EQ(c.job.command.text, c.expected.command.text);
  }
}

TEST_F(UucpJobsTest, TheModeSetting) {
  support::Cfg.UucpFileMode = "0644";
  EXPECT_EQ(exporting::MailJobFiles("0B02.DAT", "j@h").command.text,
            "S 0B02.DAT D.gate0B02 uucp - 0B02.DAT 0644\n"
            "S 0B02.XQT X.gate0B02 uucp - 0B02.XQT 0644\n");
}

TEST_F(UucpJobsTest, NamesAndHostFromTheirSettings) {
  const struct {
    const char* dataName;
    const char* domain;
    const char* executeLine3;  // "F D." + host + base
    const char* commandLine1;
  } kCases[] = {
      {"0A1F.DAT", "@uucp.example.org", "F D.uucp0A1F",
       "S 0A1F.DAT D.uucp0A1F news - 0A1F.DAT 0666"},
      {"0A1F.NWS", "@gate", "F D.gate0A1F", "S 0A1F.DAT D.gate0A1F news - 0A1F.DAT 0666"},
      {"N0A1F.X.Y", "!gate.org", "F D.gateN0A1F", "S N0A1F.DAT D.gateN0A1F news - N0A1F.DAT 0666"},
      {"0A1F", "", "F D.0A1F", "S 0A1F.DAT D.0A1F news - 0A1F.DAT 0666"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.dataName);
    support::Cfg.InternetDomain = c.domain;
    const JobFiles job = exporting::NewsJobFiles(c.dataName);
    const std::string& execute = job.execute.text;
    const std::size_t line3 = execute.find("\nF ") + 1;
    EXPECT_EQ(execute.substr(line3, execute.find('\n', line3) - line3), c.executeLine3);
    EXPECT_EQ(job.command.text.substr(0, job.command.text.find('\n')), c.commandLine1);
  }
}

// An address taken from a message text must not add a command line to the execute file.
TEST_F(UucpJobsTest, ARecipientNeverAddsALine) {
  const JobFiles job = exporting::MailJobFiles("0B02.DAT", "a@b\nC rm -rf /\r");
  EXPECT_EQ(job.execute.text.substr(job.execute.text.find("C ")), "C rmail a@b C rm -rf / \n");
  EXPECT_EQ(std::count(job.execute.text.begin(), job.execute.text.end(), '\n'), 5);
}

TEST_F(UucpJobsTest, NoArticleNoJobButTheMessage) {
  exporting::ReportNoEchoMessages();
  const std::string log = ReadFile("GATE/ERROR.LOG");
  EXPECT_EQ(log.substr(16), "  No Echo messages were found for forwarding\r\n");  // after the stamp
  EXPECT_NE(
      screen().RowText(support::kStatusRow).find("< No Echo messages were found for forwarding >"),
      std::string::npos);
}

TEST_F(UucpJobsTest, JobNamesOfADataFile) {
  const struct {
    const char* dataName;
    exporting::JobNames names;
  } kCases[] = {
      {"0A1F.DAT", {"0A1F", "0A1F.DAT", "0A1F.XQT", "0A1F.CMD"}},
      {"0A1F.NWS", {"0A1F", "0A1F.DAT", "0A1F.XQT", "0A1F.CMD"}},
      {"A.B.C", {"A", "A.DAT", "A.XQT", "A.CMD"}},
      {"NODOT", {"NODOT", "NODOT.DAT", "NODOT.XQT", "NODOT.CMD"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.dataName);
    const exporting::JobNames names = exporting::JobNamesOf(c.dataName);
    EXPECT_EQ(names.base, c.names.base);
    EXPECT_EQ(names.data, c.names.data);
    EXPECT_EQ(names.execute, c.names.execute);
    EXPECT_EQ(names.command, c.names.command);
  }
}

TEST_F(UucpJobsTest, BatchNamesCountOnInTheSequenceFile) {
  const struct {
    const char* before;  // the sequence file; nullptr: none
    const char* pattern;
    const char* name;
    const char* after;
  } kCases[] = {
      {nullptr, "*.DAT", "0001.DAT", "0001\r\n"},
      {"0A1E\r\n", "*.DAT", "0A1F.DAT", "0A1F\r\n"},
      {"00FF\r\n", "N*.DAT", "N0100.DAT", "0100\r\n"},
      {"FFFF\r\n", "*.DAT", "0000.DAT", "0000\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pattern);
    if (c.before != nullptr) WriteFile("GATE/VORKEL.SEQ", c.before);
    support::Cfg.GateOutName = c.pattern;
    EXPECT_EQ(exporting::TakeNewsBatchName(), c.name);
    exporting::ReturnUnusedJobNumbers();
    EXPECT_EQ(ReadFile("GATE/VORKEL.SEQ"), c.after);
  }
  support::Cfg.MailOutName = "M*.DAT";
  EXPECT_EQ(exporting::TakeJobDataName(support::Cfg.MailOutName), "M0001.DAT");
  EXPECT_EQ(support::Cfg.MailOutName, "M*.DAT");
}

// A run of many jobs reserves numbers ahead; whatever stops it, no number is handed out twice.
TEST_F(UucpJobsTest, ReservedNumbersAreNeverHandedOutTwice) {
  const struct {
    const char* what;
    int jobs;
    bool returned;           // the run ended normally
    const char* sysopWrote;  // the utility's number written during the run; nullptr: none
    const char* after;       // the sequence file after the run
    const char* next;        // the next run's first number
  } kCases[] = {
      {"one job", 1, true, nullptr, "0001\r\n", "0002"},
      {"ended normally", 10, true, nullptr, "000A\r\n", "000B"},
      {"killed", 10, false, nullptr, "000F\r\n", "0010"},
      {"utility changed it", 10, true, "0800", "0800\r\n", "0801"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    std::set<std::string> taken;
    for (int i = 0; i < c.jobs; ++i) {
      const std::string name = exporting::TakeFreeJobDataName(support::Cfg.GateOutName);
      EXPECT_EQ(name, fmt::format("{:04X}.DAT", i + 1));
      taken.insert(name);
      // The file never holds less than the numbers handed out.
      EXPECT_GE(ReadFile("GATE/VORKEL.SEQ"), fmt::format("{:04X}", i + 1));
    }
    if (c.sysopWrote != nullptr) WriteFile("GATE/VORKEL.SEQ", std::string(c.sysopWrote) + "\r\n");
    if (c.returned) exporting::ReturnUnusedJobNumbers();
    EXPECT_EQ(ReadFile("GATE/VORKEL.SEQ"), c.after);
    exporting::ResetExportState();  // the next run
    const std::string next = exporting::TakeFreeJobDataName(support::Cfg.GateOutName);
    EXPECT_EQ(next, std::string(c.next) + ".DAT");
    EXPECT_FALSE(taken.contains(next));
  }
}

// A job the transport has not sent yet must not be overwritten by the next run's job.
TEST_F(UucpJobsTest, ANewJobTakesTheNextNumberPastJobsStillInTheSpool) {
  const struct {
    const char* what;
    std::vector<const char*> spool;  // files already in InternetInDir
    const char* name;
    const char* sequence;
  } kCases[] = {
      {"empty spool", {}, "0001.DAT", "0001\r\n"},
      {"data file", {"0001.DAT"}, "0002.DAT", "0002\r\n"},
      {"execute file", {"0001.XQT"}, "0002.DAT", "0002\r\n"},
      {"command file", {"0001.CMD"}, "0002.DAT", "0002\r\n"},
      {"three jobs", {"0001.CMD", "0002.DAT", "0003.XQT", "0005.DAT"}, "0004.DAT", "0004\r\n"},
      {"other files", {"0001.LOG", "X0001.DAT"}, "0001.DAT", "0001\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    for (const char* name : c.spool) WriteFile(std::string("UUCP/OUT/") + name, "job");
    EXPECT_EQ(exporting::TakeNewsBatchName(), c.name);
    exporting::ReturnUnusedJobNumbers();
    EXPECT_EQ(ReadFile("GATE/VORKEL.SEQ"), c.sequence);
  }
}

// Without a free name the job must not be written at all: the old code took a name whose job
// was still in the spool, and the new job replaced it.
TEST_F(UucpJobsTest, NoFreeNameGivesNone) {
  const struct {
    const char* what;
    const char* pattern;
    bool sequenceWritable;
    const char* name;
  } kCases[] = {
      {"template without star, job there", "NEWS.DAT", true, ""},
      {"template without star, free", "FREE.DAT", true, "FREE.DAT"},
      {"sequence file not writable", "*.DAT", false, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    WriteFile("UUCP/OUT/NEWS.DAT", "job");
    WriteFile("UUCP/OUT/0001.CMD", "job");
    if (!c.sequenceWritable) support::Cfg.SequenceFile = Path("NO/SUCH/DIR/VORKEL.SEQ");
    EXPECT_EQ(exporting::TakeFreeJobDataName(c.pattern), c.name);
  }
}

// A sequence file that cannot be written gives the same number again; the run's own job of
// that number, not yet written, must still count as taken.
TEST_F(UucpJobsTest, AStuckNumberIsNotHandedOutTwiceInOneRun) {
  support::Cfg.SequenceFile = Path("NO/SUCH/DIR/VORKEL.SEQ");
  EXPECT_EQ(exporting::TakeFreeJobDataName("*.DAT"), "0001.DAT");
  EXPECT_EQ(exporting::TakeFreeJobDataName("*.DAT"), "");
}

}  // namespace
}  // namespace vorkel::test
