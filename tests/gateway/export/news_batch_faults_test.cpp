// A news batch whose article could not be written: what the run leaves, and what the next run
// makes of it.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "common/lists/list_state.h"
#include "common/support/run_end.h"
#include "gateway/export/export_direction.h"
#include "gateway/export/export_state.h"
#include "gateway/export/news_batch.h"
#include "gateway/shared/duplicate_history.h"
#include "intake_fixture.h"
#include "platform/dos_status.h"

namespace vorkel::test {
namespace {

class NewsBatchFaultsTest : public IntakeTest {
 protected:
  void SetUp() override {
    IntakeTest::SetUp();
    support::Cfg.AddressListFile = Path("GATE/VORKEL.ADR");
    support::Cfg.InternetListFile = Path("GATE/VORKEL.LST");
    lists::Lists.NewsgroupTable = {{"TEST.ECHO", "alt.test", "YES"}};
    lists::Lists.NewsgroupCount = 1;
  }

  // What the end of a run keeps between runs: the duplicate history.
  void EndRun() {
    shared::SaveDuplicateHistory();
    exporting::ResetExportState();
  }

  // The batch's "#! rnews" entries, by the subject of each article.
  std::vector<std::string> BatchSubjects(const std::string& batch) {
    std::vector<std::string> subjects;
    for (std::size_t at = batch.find("\nSubject: "); at != std::string::npos;
         at = batch.find("\nSubject: ", at + 1))
      subjects.push_back(batch.substr(at + 10, batch.find('\n', at + 1) - at - 10));
    return subjects;
  }
};

// A full disk stopped the batch inside a packet; the run then finished the job with the
// packet's first messages, and the next run, reading the kept packet again, found them in the
// duplicate history and set the packet aside as DUP.  The articles of the block that failed
// must leave the history too, or the next run takes them for duplicates as well; and when
// only some of their journal lines went in, the batch keeps exactly the articles they name.
TEST_F(NewsBatchFaultsTest, AJobIsNotFinishedInsideAPacketAndTheNextRunGoesOn) {
  const struct {
    const char* full;
    const char* file;
    std::int64_t room;
  } kCases[] = {
      // More than one block of articles, and room for the first block only.
      {"the batch", "0001.DAT", exporting::kNewsBlockBytes + 8000},
      // Room for the journal's first line and part of the first block's.
      {"the journal", "VRKNEWS.JNL", 500},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.full);
    Fresh();
    std::vector<TestMessage> messages(30);
    std::vector<std::string> subjects;
    for (std::size_t i = 0; i < messages.size(); ++i) {
      subjects.push_back("Message " + std::to_string(i + 1));
      messages[i].subject = subjects.back();
      // A second of its own: the identifier the duplicate test uses is made from the time.
      messages[i].dateTime = fmt::format("23 Dec 26  09:58:{:02}", i);
      messages[i].text = "AREA:TEST.ECHO\r" + std::string(3000, 'x') + "\r";
    }
    WriteFile("GATE/SCRATCH/0000AAAA.PKT", PacketBytes("", messages));
    files().FailWrites(c.file, c.room, platform::status::kDiskFull);
    EXPECT_THROW(exporting::RunExportDirection(), support::RunEnded);
    EXPECT_EQ(Names("UUCP/OUT/"), std::vector<std::string>{"0001.DAT"}) << "no job yet";
    EXPECT_LT(BatchSubjects(ReadFile("UUCP/OUT/0001.DAT")).size(), subjects.size());
    EXPECT_EQ(Names("GATE/SCRATCH/"), std::vector<std::string>{"0000AAAA.PKT"});
    EndRun();

    files().FailWrites("NO SUCH FILE", 0, 0);
    exporting::RunExportDirection();
    EXPECT_EQ(Names("UUCP/OUT/"), (std::vector<std::string>{"0001.CMD", "0001.DAT", "0001.XQT"}));
    EXPECT_EQ(BatchSubjects(ReadFile("UUCP/OUT/0001.DAT")), subjects);
    EXPECT_TRUE(Names("GATE/SCRATCH/").empty());
  }
}

}  // namespace
}  // namespace vorkel::test
