// The run's news job: its files once the batch is whole, compression, and a stopped run's batch.
#include "gateway/export/news_job.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/support/kept_files.h"
#include "common/support/run_end.h"
#include "gateway/export/export_state.h"
#include "gateway/export/news_batch.h"
#include "gateway/export/news_journal.h"
#include "gateway/shared/duplicate_history.h"
#include "intake_fixture.h"
#include "platform/dos_status.h"

namespace vorkel::test {
namespace {

using exporting::NewsBatch;

// Drives the batch through the same calls a run makes: open, append, sync, then FinishNewsJob.
// TakeUpLeftNewsBatch stands at the start of a run that follows a stopped one.
class NewsJobTest : public IntakeTest {
 protected:
  void SetUp() override {
    IntakeTest::SetUp();
    shared::LoadDuplicateHistory();
  }
  // One article in the run's batch, as message `ordinal` of 0001.PKT, settled as at the end
  // of its packet.
  void Append(const std::string& body, int ordinal) {
    // Opening again for a later article goes on with the same batch, so two Append calls fill one
    // 0001.DAT. The identifier ends in the ordinal: message 2 is "2:250/72". A failed ASSERT
    // leaves this helper but not the test that called it.
    ASSERT_TRUE(exporting::OpenNewsBatch());
    ASSERT_TRUE(exporting::AppendArticle("Subject: x\n\n" + body + "\n", "0001.PKT", ordinal,
                                         "2:250/7" + std::to_string(ordinal)));
    ASSERT_TRUE(exporting::SyncNewsBatch());
  }
};

TEST_F(NewsJobTest, TheJobFilesFollowTheWholeBatch) {
  Append("one", 1);
  Append("two", 2);
  exporting::FinishNewsJob();
  // Each count covers the article alone: 11 bytes of subject line, 1 for the empty line and 4 for
  // "one" with its LF make 16.
  EXPECT_EQ(ReadFile("UUCP/OUT/0001.DAT"),
            "#! rnews 16\nSubject: x\n\none\n#! rnews 16\nSubject: x\n\ntwo\n");
  EXPECT_EQ(ReadFile("UUCP/OUT/0001.XQT"),
            "U news gate\nZ\nF D.gate0001\nI D.gate0001\nC rnews \n");
  EXPECT_EQ(ReadFile("UUCP/OUT/0001.CMD"),
            "S 0001.DAT D.gate0001 news - 0001.DAT 0666\n"
            "S 0001.XQT X.gate0001 news - 0001.XQT 0666\n");
  EXPECT_FALSE(Exists("GATE/VRKNEWS.JNL"));
  EXPECT_EQ(Names("UUCP/OUT/"),
            (std::vector<std::string>{"0001.CMD", "0001.DAT", "0001.XQT"}));
}

TEST_F(NewsJobTest, AJobNeverTakesTheNameOfOneNotYetSent) {
  // A command file alone is enough to make the number taken, even with no 0001.DAT beside it.
  WriteFile("UUCP/OUT/0001.CMD", "an older job\n");
  Append("one", 1);
  exporting::FinishNewsJob();
  EXPECT_EQ(ReadFile("UUCP/OUT/0001.CMD"), "an older job\n");
  EXPECT_TRUE(Exists("UUCP/OUT/0002.CMD"));
  EXPECT_NE(ReadFile("UUCP/OUT/0002.DAT").find("one"), std::string::npos);
}

TEST_F(NewsJobTest, ARunWithoutArticlesWritesNoJob) {
  exporting::FinishNewsJob();
  EXPECT_TRUE(Names("UUCP/OUT/").empty());
  EXPECT_TRUE(Logged("No Echo messages were found for forwarding"));
}

TEST_F(NewsJobTest, ACommandFileThatCannotBeWrittenLeavesTheJobForTheNextRun) {
  Append("one", 1);
  // The fault is on 0001.TMP, yet 0001.CMD is what stays away: the command file is written under
  // the temporary name first, so no half-written one shows up under its real name. The journal
  // stays as the record the next run works from.
  files().FailOpens("0001.TMP", platform::status::kDiskFull, 1);
  exporting::FinishNewsJob();
  EXPECT_FALSE(Exists("UUCP/OUT/0001.CMD"));
  EXPECT_TRUE(Logged("< News job 0001.DAT left for the next run >"));
  ASSERT_TRUE(Exists("GATE/VRKNEWS.JNL"));

  // The next run finishes it before anything else, and starts a batch of its own.
  run::ResetProgramState();
  Configure();
  shared::LoadDuplicateHistory();
  exporting::TakeUpLeftNewsBatch();
  EXPECT_TRUE(Exists("UUCP/OUT/0001.CMD"));
  EXPECT_FALSE(Exists("GATE/VRKNEWS.JNL"));
  // An empty name means no batch is open, so the next article starts 0002.DAT and the finished
  // 0001.DAT is not touched.
  EXPECT_TRUE(NewsBatch.Name.empty());
  Append("two", 1);
  exporting::FinishNewsJob();
  EXPECT_NE(ReadFile("UUCP/OUT/0002.DAT").find("two"), std::string::npos);
  EXPECT_EQ(ReadFile("UUCP/OUT/0001.DAT"), "#! rnews 16\nSubject: x\n\none\n");
}

TEST_F(NewsJobTest, AStoppedRunsBatchIsCutBackToWholeArticlesAndContinued) {
  Append("one", 1);
  Append("two", 2);
  // Killed while appending a third: its bytes are there, its journal line is not.
  support::CloseKeptFiles();
  WriteFile("UUCP/OUT/0001.DAT",
            ReadFile("UUCP/OUT/0001.DAT") + "#! rnews 16\nSubject: x\n\nthr");
  run::ResetProgramState();
  Configure();
  shared::LoadDuplicateHistory();
  exporting::TakeUpLeftNewsBatch();
  // The name is kept because this batch goes on, unlike one whose articles were all in and which
  // just lacked its job files. Messages 1 and 2 count as passed, so reading 0001.PKT again resumes
  // at message 3.
  EXPECT_EQ(NewsBatch.Name, "0001.DAT");
  EXPECT_TRUE(exporting::PassedEarlier("0001.PKT", 2));
  EXPECT_FALSE(exporting::PassedEarlier("0001.PKT", 3));
  EXPECT_TRUE(shared::IsExportDuplicate("2:250/72", "0001.PKT")) << "passed: not sent again";
  Append("three", 3);
  exporting::FinishNewsJob();
  // The torn entry is gone, and the new one follows "two" directly with its own count, 18.
  EXPECT_EQ(ReadFile("UUCP/OUT/0001.DAT"),
            "#! rnews 16\nSubject: x\n\none\n#! rnews 16\nSubject: x\n\ntwo\n"
            "#! rnews 18\nSubject: x\n\nthree\n");
  EXPECT_TRUE(Exists("UUCP/OUT/0001.CMD"));
}

TEST_F(NewsJobTest, CompressedBatchesKeepTheirNameAndHoldTheArticles) {
  UseRealShell();
  support::Cfg.CompressBatches = true;
  Append(std::string(3000, 'n'), 1);
  exporting::FinishNewsJob();
  EXPECT_EQ(Names("UUCP/OUT/"),
            (std::vector<std::string>{"0001.CMD", "0001.DAT", "0001.XQT"}));
  // The data comes through standard input because compress, given a name, expects its own suffix
  // and not .DAT. The count inside is 12 + 3000 + 1 = 3013.
  const std::string command =
      "compress -dc < " + Path("UUCP/OUT/0001.DAT") + " > " + Path("back");
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadFile("back"), "#! rnews 3013\nSubject: x\n\n" + std::string(3000, 'n') + "\n");
}

}  // namespace
}  // namespace vorkel::test
