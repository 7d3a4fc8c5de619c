// The intake of an import run: decompression, job files, batches, mail, the listing and its cut.
#include "gateway/import/batch_unpack.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/support/run_end.h"
#include "common/support/status.h"
#include "gateway/import/compressed_news.h"
#include "gateway/shared/gateway_run.h"
#include "intake_fixture.h"
#include "platform/command_line.h"

namespace vorkel::test {
namespace {

// Takes inbound files through the intake of an import run. UnpackInbound cuts compressed news into
// .Z parts, decompresses them to .D batches, splits these into VRK article files, renames mail to
// the same pattern and lists the result; DecompressBatches is also tested alone. Some tests run
// the real compress and gzip, others let ZcatLeaves stand in for the decompressor to choose its
// output. Stopped runs, held files and bad data are set up as files on disk, and the checks look
// at what remains, the count and the log.
const std::string kFirst = "From: one@example.org\nSubject: First\n\nBody one.\n";
const std::string kSecond = "From: two@example.org\nSubject: Second\n\nBody two.\n";
const std::string kThird = "From: three@example.org\nSubject: Third\n\nBody three.\n";
// Three articles in one batch, so a batch taken in twice shows up as a count of 6.
const std::string kThreeArticles = Rnews(kFirst) + Rnews(kSecond) + Rnews(kThird);

class UnpackTest : public IntakeTest {
 protected:
  /// plain compressed by the real tool ("compress" or "gzip").
  std::string CompressedBy(const std::string& tool, const std::string& plain) {
    // The tool writes to standard output and the shell sends it to a second file, so the plain
    // text stays as it is. A nonzero exit, such as from a tool that is not installed, fails the
    // test here.
    WriteFile("work/plain", plain);
    EXPECT_EQ(RunTool(tool + " -c " + Path("work/plain") + " > " + Path("work/packed")), 0);
    return ReadFile("work/packed");
  }
  /// ZCAT as a stand-in that leaves batch as its output (empty: an empty file; none: no file).
  void ZcatLeaves(const std::string* batch) {
    // The pointer is captured and not the string, so the caller's string has to live until the
    // last decompression. The exit status is 0 even when no output is written; a failure must
    // therefore be seen from the output.
    shell().On("ZCAT", [batch](const platform::CommandLine& line) {
      if (batch != nullptr && line.args.size() == 2) std::ofstream(line.args[1]) << *batch;
      return 0;
    });
  }
  // Filled by UnpackInbound; count says how many of the names in the listing are valid.
  std::vector<std::string> listing;
  int count = 0;
};

TEST_F(UnpackTest, DecompressesWithTheRealTools) {
  UseRealShell();
  WriteFile("UUCP/BATCH/BATCH01.Z", CompressedBy("compress", kThreeArticles));
  // gzip data under the name .Z: the decompressor goes by the content, and one command handles
  // both kinds.
  WriteFile("UUCP/BATCH/BATCH02.Z", CompressedBy("gzip", Rnews(kFirst)));
  // Starts as the opposite of the expected value, so the check proves that the call set it.
  int resultFlag = 0;
  importing::DecompressBatches(resultFlag);
  EXPECT_EQ(resultFlag, 1);
  EXPECT_EQ(FilesIn("UUCP/BATCH/"), (std::vector<std::string>{"BATCH01.D", "BATCH02.D"}));
  EXPECT_EQ(ReadFile("UUCP/BATCH/BATCH01.D"), kThreeArticles);
  EXPECT_EQ(ReadFile("UUCP/BATCH/BATCH02.D"), Rnews(kFirst));
  EXPECT_EQ(LogTexts(),
            (std::vector<std::string>{"BATCH01.Z Unarchived for processing as BATCH01.D",
                                      "BATCH02.Z Unarchived for processing as BATCH02.D"}));
  EXPECT_TRUE(support::Status.StatusMessage.empty());
}

// The decompressor writes under a name no later step takes up; only its whole output becomes
// the batch.
TEST_F(UnpackTest, DecompressorCommand) {
  const std::string batch = "x";
  ZcatLeaves(&batch);
  WriteFile("UUCP/BATCH/BATCH01.Z", "z");
  int resultFlag = 0;
  importing::DecompressBatches(resultFlag);
  const std::string dir = Path("UUCP/BATCH/");
  // The output goes to BATCH01.TMP and gets its .D name once it is complete. A stop in between
  // leaves a .TMP, which the splitter does not take for a batch.
  EXPECT_EQ(NewCommands(), (std::vector<std::string>{Path("ARC/") + "ZCAT.EXE " + dir +
                                                     "BATCH01.Z " + dir + "BATCH01.TMP"}));
  EXPECT_EQ(FilesIn("UUCP/BATCH/"), std::vector<std::string>{"BATCH01.D"});
  EXPECT_EQ(ReadFile("UUCP/BATCH/BATCH01.D"), batch);
}

// A run stopped while decompressing once left a cut BATCH01.D that the next run split, and
// the next run decompressed the part again: the whole batch came through twice.
TEST_F(UnpackTest, StoppedDecompressionIsFinishedOnce) {
  const std::string output = "decompressed again";
  const struct {
    const char* what;
    // A .D beside its .Z means that the output was already complete and just the deletion of the
    // part is left, so nothing is decompressed again. A .TMP proves nothing and is written anew.
    const char* batch;  // BATCH01.D as the stopped run left it; nullptr: none
    const char* temp;   // BATCH01.TMP as it left it
    bool decompressed;
    std::string result;
  } kCases[] = {
      {"stopped while the decompressor wrote", nullptr, "cut output", true, output},
      {"stopped before the part was deleted", "whole batch", nullptr, false, "whole batch"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    ZcatLeaves(&output);
    WriteFile("UUCP/BATCH/BATCH01.Z", "z");
    if (c.batch != nullptr) WriteFile("UUCP/BATCH/BATCH01.D", c.batch);
    if (c.temp != nullptr) WriteFile("UUCP/BATCH/BATCH01.TMP", c.temp);
    int resultFlag = 0;
    importing::DecompressBatches(resultFlag);
    EXPECT_EQ(resultFlag, 1);
    // The number of commands tells the two paths apart, as the files and the log line are the same
    // for both.
    EXPECT_EQ(NewCommands().size(), c.decompressed ? 1u : 0u);
    EXPECT_EQ(FilesIn("UUCP/BATCH/"), std::vector<std::string>{"BATCH01.D"});
    EXPECT_EQ(ReadFile("UUCP/BATCH/BATCH01.D"), c.result);
    EXPECT_EQ(LogTexts(),
              std::vector<std::string>{"BATCH01.Z Unarchived for processing as BATCH01.D"});
  }
}

// A run stopped inside the intake of compressed news: once the cut has ended the news file
// is never cut again (its batches would come twice); a cut stopped halfway is made anew.
TEST_F(UnpackTest, StoppedIntakeOfCompressedNewsCutsEachFileOnce) {
  const std::string output = kThreeArticles;
  const struct {
    const char* what;
    // The flags follow the order of the work: parts are in place only after the cut has ended, and
    // decompressed only once they are in place.
    bool cutEnded;
    bool partsPlaced;
    bool decompressed;
  } kCases[] = {
      {"stopped while cutting", false, false, false},
      {"stopped before the parts went into place", true, false, false},
      {"stopped before decompressing", true, true, false},
      {"stopped before the news file was deleted", true, true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    ZcatLeaves(&output);
    WriteFile("UUCP/IN/NEWS.NWS", "#! cunbatch\npacked");
    if (c.cutEnded) {
      // Runs the real cut, so that its record lies on disk just as a stopped run would leave it,
      // with the news file still there.
      ASSERT_EQ(importing::SplitCompressedNews("NEWS.NWS"), importing::NewsFileSplit::kWhole);
      // Takes the finished part back to its temporary name, the state just before the parts go
      // into place. With the cut recorded as ended, the next run has to place it and not cut
      // again.
      if (!c.partsPlaced)
        std::filesystem::rename(Path("UUCP/BATCH/BATCH01.Z"), Path("UUCP/BATCH/BATCH01.ZTM"));
      int resultFlag = 0;
      if (c.decompressed) importing::DecompressBatches(resultFlag);
    } else {
      // Half a part with no record of an ended cut: it cannot be used, and the cut starts over
      // from the news file.
      WriteFile("UUCP/BATCH/BATCH01.ZTM", "half a part");
    }
    importing::UnpackInbound(listing, count);
    EXPECT_EQ(count, 3) << "each article once";
    EXPECT_FALSE(Exists("UUCP/IN/NEWS.NWS"));
    EXPECT_TRUE(FilesIn("UUCP/BATCH/").empty());
    // The record of the cut goes too once the news file is done with.
    EXPECT_FALSE(Exists("GATE/NEWSCUT.REC"));
  }
}

// gzip takes cut compress data without a word: 19 of 50 articles came through, the 19th cut
// short, the rest vanished with the compressed news, and nothing was logged.
TEST_F(UnpackTest, CompressDataCutShortKeepsTheNewsAndSetsTheCutArticleAside) {
  UseRealShell();
  std::string batch;
  for (int i = 0; i < 50; ++i) {
    batch +=
        Rnews("From: many@example.org\nSubject: Number " + std::to_string(i) + "\n\n" +
              std::string(200, static_cast<char>('a' + i % 26)) + std::to_string(i * 7919) + "\n");
  }
  const std::string packed = CompressedBy("compress", batch);
  // The batch line stays whole and half of the packed bytes are dropped, so the file passes as
  // compressed news and the damage appears after decompression.
  const std::string news = "#! cunbatch\n" + packed.substr(0, packed.size() / 2);
  WriteFile("UUCP/IN/NEWS.NWS", news);
  importing::UnpackInbound(listing, count);
  const std::vector<std::string> files = FilesIn("UUCP/IN/");
  // At least NEWS.BAD, one whole article and the cut one. How many articles the half holds depends
  // on the compressor, so no exact number is expected.
  ASSERT_GE(files.size(), 3u);
  EXPECT_EQ(files.front(), "NEWS.BAD");
  const std::string last = files.back();
  EXPECT_TRUE(last.starts_with("VRK") && last.ends_with(".BAD")) << last;
  EXPECT_EQ(ReadFile("UUCP/IN/NEWS.BAD"), news);
  // Takes off NEWS.BAD and the cut article at the end of the list.
  EXPECT_EQ(count, static_cast<int>(files.size()) - 2) << "every whole article came through";
  const std::vector<std::string> log = LogTexts();
  // Looked for one by one, since other lines may stand between them in the log.
  EXPECT_NE(std::find(log.begin(), log.end(), "< BATCH01.Z Ends inside an article: cut short! >"),
            log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "< The " + last + " file is incomplete!  >"),
            log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "< NEWS.BAD Contains one or more bad archives! >"),
            log.end());
}

// A dangling BATCH01.D link once made the decompressor write where it pointed, outside the tree.
TEST_F(UnpackTest, LinkInTheBatchesPlaceIsNeverWrittenThrough) {
  UseRealShell();
  WriteFile("UUCP/BATCH/BATCH01.Z", CompressedBy("compress", kThreeArticles));
  const std::string target = Path("OUTSIDE");
  // The target does not exist, so a program that opened BATCH01.D for writing would create it; the
  // check below that OUTSIDE is still missing shows that this did not happen.
  ASSERT_EQ(::symlink(target.c_str(), Path("UUCP/BATCH/BATCH01.D").c_str()), 0);
  int resultFlag = 1;
  importing::DecompressBatches(resultFlag);
  EXPECT_FALSE(Exists("OUTSIDE"));
  EXPECT_TRUE(Exists("UUCP/BATCH/BATCH01.Z"));
  // The flag started at 1 and is cleared, while the part stays as .Z for the next run and is not
  // renamed to .BAD: the data is not at fault.
  EXPECT_EQ(resultFlag, 0);
  EXPECT_EQ(LogTexts(),
            std::vector<std::string>{"< " + Path("UUCP/BATCH/BATCH01.D") +
                                     " Path/File access error!  Left for the next run. >"});
}

// A mail file another program held was renamed under it; a linked one sent the file it
// pointed to.
TEST_F(UnpackTest, HeldOrLinkedMailIsLeftAsItIs) {
  for (bool link : {false, true}) {
    SCOPED_TRACE(link ? "link" : "held");
    Fresh();
    // Mail is taken up only with this set; without it the file would stay for another reason and
    // the test would prove nothing.
    shared::Gateway.RunEmail = true;
    const std::string path = Path("UUCP/IN/A.MAI");
    int fd = -1;
    if (link) {
      WriteFile("SECRET", "not for the network");
      ASSERT_EQ(::symlink(Path("SECRET").c_str(), path.c_str()), 0);
    } else {
      WriteFile("UUCP/IN/A.MAI", "mail being written");
      // Opened and locked separately from the intake, which then meets the lock as it would that
      // of another program. It is closed after the intake has run.
      fd = ::open(path.c_str(), O_RDWR);
      ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    }
    importing::UnpackInbound(listing, count);
    if (fd >= 0) ::close(fd);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(Exists("UUCP/IN/A.MAI"));
    const std::string why = link ? " Path/File access error" : " is held by another program";
    EXPECT_EQ(LogTexts(),
              std::vector<std::string>{"< " + path + why + "!  Left for the next run. >"});
  }
}

TEST_F(UnpackTest, FailedDecompressionSetsThePartAside) {
  const std::string empty;
  const struct {
    const char* what;
    // nullptr means that no output file is made. An empty file counts as a failure in the same
    // way, in spite of the exit status 0.
    const std::string* output;
    bool killBad;
    std::vector<std::string> files;
    std::string message;
  } kCases[] = {
      {"no output",
       nullptr,
       false,
       {"BATCH01.BAD"},
       "< Renamed corrupted BATCH01.Z file as BATCH01.BAD! >"},
      {"empty output, exit status 0",
       &empty,
       false,
       {"BATCH01.BAD"},
       "< Renamed corrupted BATCH01.Z file as BATCH01.BAD! >"},
      {"empty output with KillBad", &empty, true, {}, "< Corrupted `BATCH01.Z' file deleted! >"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    support::Cfg.KillBad = c.killBad;
    ZcatLeaves(c.output);
    WriteFile("UUCP/BATCH/BATCH01.Z", "not compressed");
    int resultFlag = 1;
    importing::DecompressBatches(resultFlag);
    EXPECT_EQ(resultFlag, 0);
    EXPECT_EQ(FilesIn("UUCP/BATCH/"), c.files);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{c.message});
    // The message must reach the display as well as the log.
    const std::vector<std::string>& shown = display().Announced();
    EXPECT_NE(std::find(shown.begin(), shown.end(), c.message), shown.end())
        << "on the status line";
  }
}

// A 9.4 MB part that unpacked to 2 GB filled the disk and then the memory of the split.
TEST_F(UnpackTest, DecompressedOutputPastTheLimitSetsThePartAside) {
  constexpr std::size_t kMegabyte = 1024 * 1024;
  const struct {
    const char* what;
    std::size_t unpacked;  // what the part holds
    bool killBad;
    std::vector<std::string> files;
    std::string message;
  } kCases[] = {
      {"exactly the limit",
       kMegabyte,
       false,
       {"BATCH01.D"},
       "BATCH01.Z Unarchived for processing as BATCH01.D"},
      {"one byte more",
       kMegabyte + 1,
       false,
       {"BATCH01.BAD"},
       "< Renamed oversized BATCH01.Z file as BATCH01.BAD (unpacks to more than 1 MB)! >"},
      {"a bomb",
       2048 * kMegabyte,
       false,
       {"BATCH01.BAD"},
       "< Renamed oversized BATCH01.Z file as BATCH01.BAD (unpacks to more than 1 MB)! >"},
      {"a bomb with KillBad",
       2048 * kMegabyte,
       true,
       {},
       "< Oversized `BATCH01.Z' file deleted (unpacks to more than 1 MB)! >"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    support::Cfg.KillBad = c.killBad;
    // Sets the limit to 1,048,576 bytes, so the cases can step over it by one byte without large
    // files.
    support::Cfg.MaxBatchMegabytes = 1;
    // As the system does: the decompressor is stopped when it reaches the limit it was given.
    shell().On("ZCAT", [this, &c](const platform::CommandLine& line) {
      const auto limit = static_cast<std::size_t>(shell().FileLimits().back());
      std::ofstream(line.args[1], std::ios::binary)
          << std::string(std::min(c.unpacked, limit), 'x');
      // With one byte too many the output just fits the file limit and the exit is 0, so the
      // excess has to be seen from the size of the file. A bomb is stopped at the same size with a
      // nonzero exit.
      return c.unpacked > limit ? 153 : 0;
    });
    WriteFile("UUCP/BATCH/BATCH01.Z", "compressed");
    int resultFlag = 1;
    importing::DecompressBatches(resultFlag);
    // One byte above the allowed size. Output of exactly 1 MB can then be told from output that is
    // too long, while the disk never takes more than that one byte extra.
    EXPECT_EQ(shell().FileLimits().back(), static_cast<std::int64_t>(kMegabyte + 1));
    EXPECT_EQ(resultFlag, c.files == std::vector<std::string>{"BATCH01.D"} ? 1 : 0);
    EXPECT_EQ(FilesIn("UUCP/BATCH/"), c.files);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{c.message});
  }
}

TEST_F(UnpackTest, TooLittleMemoryForTheDecompressor) {
  memory().SetFreeBytes(150000);
  WriteFile("UUCP/BATCH/BATCH01.Z", "z");
  int resultFlag = 0;
  importing::DecompressBatches(resultFlag);
  // The flag comes back as 1 although nothing was decompressed, so it is the status message that
  // tells of the shortage and not the flag.
  EXPECT_EQ(resultFlag, 1);
  EXPECT_EQ(support::Status.StatusMessage, "< 150000 is not enough memory for ZCAT! >");
  EXPECT_TRUE(NewCommands().empty());
  // Called alone, the decompression just returns with its message; within the whole intake the
  // same shortage ends the run. The part stays for a later run in both cases.
  EXPECT_THROW(importing::UnpackInbound(listing, count), support::RunEnded)
      << "at the start of the intake it ends the run";
  EXPECT_EQ(support::Status.StatusMessage, "< 150000 is not enough memory for ZCAT! >");
  EXPECT_TRUE(Exists("UUCP/BATCH/BATCH01.Z"));
}

TEST_F(UnpackTest, NewsAndMailBecomeArticleFiles) {
  UseRealShell();
  shared::Gateway.RunEmail = true;
  // One news file with two parts, each behind its own batch line: "cunbatch" for compress and
  // "gunbatch" for gzip. They become BATCH01.Z and BATCH02.Z in that order.
  WriteFile("UUCP/IN/NEWS.NWS", "#! cunbatch\n" + CompressedBy("compress", kThreeArticles) +
                                    "#! gunbatch\n" + CompressedBy("gzip", Rnews(kFirst)));
  for (const char* job : {"NEWS.X", "NEWS.C", "MAIL.X", "MAIL.C"})
    WriteFile(std::string("UUCP/IN/") + job, "job");
  WriteFile("UUCP/IN/MAIL.MAI", "From: mail@example.org\n\nHello.\r\n");
  importing::UnpackInbound(listing, count);
  ASSERT_EQ(count, 5);
  // The vector may be longer than the number of names in it, so it is cut to count before it is
  // compared.
  listing.resize(5);
  EXPECT_EQ(listing,
            (std::vector<std::string>{"VRK001.D", "VRK002.D", "VRK003.D", "VRK004.D", "VRK005.D"}));
  EXPECT_EQ(FilesIn("UUCP/IN/"), listing) << "compressed news, job and mail files are gone";
  EXPECT_EQ(ReadFile("UUCP/IN/VRK003.D"), WithCrLf(kThird));
  EXPECT_EQ(ReadFile("UUCP/IN/VRK004.D"), WithCrLf(kFirst));
  // The mail has both LF and CR LF line ends and keeps them, unlike the articles from a batch,
  // which are converted to CR LF.
  EXPECT_EQ(ReadFile("UUCP/IN/VRK005.D"), "From: mail@example.org\n\nHello.\r\n")
      << "moved as it is";
  EXPECT_TRUE(FilesIn("UUCP/BATCH/").empty());
  // The order shows the stages: all parts are cut from the news before the first one is
  // decompressed, and mail comes after the batches, so it gets the number behind their articles.
  EXPECT_EQ(LogTexts(),
            (std::vector<std::string>{"NEWS.NWS Disassembled for tossing as BATCH01.Z",
                                      "NEWS.NWS Disassembled for tossing as BATCH02.Z",
                                      "BATCH01.Z Unarchived for processing as BATCH01.D",
                                      "BATCH02.Z Unarchived for processing as BATCH02.D",
                                      "E-Mail MAIL.MAI Renamed to VRK005.D"}));
  EXPECT_TRUE(Exists("GATE/VORKEL.DUP")) << "the duplicate history is loaded last";
}

TEST_F(UnpackTest, BadCompressedNewsIsSetAside) {
  UseRealShell();
  const std::string packed = CompressedBy("gzip", kThreeArticles);
  // Half of a gzip part. Unlike cut compress data, it is rejected as a whole and gives no
  // articles.
  const std::string truncated = "#! gunbatch\n" + packed.substr(0, packed.size() / 2);
  for (bool killBad : {false, true}) {
    SCOPED_TRACE(killBad);
    Fresh();
    UseRealShell();
    support::Cfg.KillBad = killBad;
    WriteFile("UUCP/IN/NEWS.NWS", truncated);
    importing::UnpackInbound(listing, count);
    EXPECT_EQ(count, 0);
    // KillBad applies to both the part and the news file it came from. Without it both are kept as
    // .BAD, and NEWS.BAD still has its batch line, so it is complete as received.
    if (killBad) {
      EXPECT_TRUE(FilesIn("UUCP/IN/").empty());
      EXPECT_TRUE(FilesIn("UUCP/BATCH/").empty());
      EXPECT_EQ(LogTexts(),
                (std::vector<std::string>{"NEWS.NWS Disassembled for tossing as BATCH01.Z",
                                          "< Corrupted `BATCH01.Z' file deleted! >",
                                          "< Corrupted `NEWS.NWS' file deleted! >"}));
    } else {
      EXPECT_EQ(ReadFile("UUCP/IN/NEWS.BAD"), truncated);
      EXPECT_EQ(FilesIn("UUCP/BATCH/"), (std::vector<std::string>{"BATCH01.BAD"}));
      EXPECT_EQ(LogTexts(),
                (std::vector<std::string>{"NEWS.NWS Disassembled for tossing as BATCH01.Z",
                                          "< Renamed corrupted BATCH01.Z file as BATCH01.BAD! >",
                                          "< NEWS.BAD Contains one or more bad archives! >"}));
    }
  }
}

// A .NWS without its batch line ended every run, so that the files beside it never went on.
TEST_F(UnpackTest, FileThatIsNoCompressedNewsIsSetAsideAndTheOthersGoOn) {
  for (bool killBad : {false, true}) {
    SCOPED_TRACE(killBad);
    Fresh();
    UseRealShell();
    support::Cfg.KillBad = killBad;
    shared::Gateway.RunEmail = true;
    const std::string plain = Rnews(kSecond);  // a plain batch under the compressed name
    WriteFile("UUCP/IN/0001.NWS", plain);
    WriteFile("UUCP/IN/0002.NWS", "#! cunbatch\n" + CompressedBy("compress", Rnews(kFirst)));
    // A batch that was already waiting. It takes part in this run, and its number makes the next
    // free name BATCH08.
    WriteFile("UUCP/BATCH/BATCH07.D", Rnews(kThird));
    WriteFile("UUCP/IN/MAIL.MAI", "From: mail@example.org\n\nHello.\r\n");
    importing::UnpackInbound(listing, count);
    // The articles are those of BATCH07 and BATCH08. The plain batch in 0001.NWS is set aside and
    // not split, so the article in it is not among them.
    EXPECT_EQ(count, 3) << "two batches' articles and the mail";
    EXPECT_EQ(ReadFile("UUCP/IN/0001.BAD"), plain) << "kept whatever KillBad says";
    EXPECT_FALSE(Exists("UUCP/IN/0001.NWS"));
    EXPECT_FALSE(Exists("UUCP/IN/0002.NWS"));
    EXPECT_EQ(LogTexts(),
              (std::vector<std::string>{"< 0001.NWS is not a valid file! >",
                                        "0002.NWS Disassembled for tossing as BATCH08.Z",
                                        "BATCH08.Z Unarchived for processing as BATCH08.D",
                                        "E-Mail MAIL.MAI Renamed to VRK003.D"}));
  }
}

TEST_F(UnpackTest, JobFilesOfBothPatternsAreDeleted) {
  const struct {
    const char* gateIn;
    const char* mailIn;
    // Job files are found by putting .X and .C in place of the extension of each pattern. "N*.NWS"
    // thus covers N1.X and N1.C but not A.X, an empty pattern covers nothing, and .XQT and .CMD
    // never match.
    std::vector<std::string> kept;
  } kCases[] = {
      {"*.NWS", "*.MAI", {"A.CMD", "A.XQT"}},
      {"N*.NWS", "M*.MAI", {"A.C", "A.CMD", "A.X", "A.XQT"}},
      {"", "", {"A.C", "A.CMD", "A.X", "A.XQT", "M1.C", "M1.X", "N1.C", "N1.X"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.gateIn);
    Fresh();
    support::Cfg.GateInPattern = c.gateIn;
    support::Cfg.MailInPattern = c.mailIn;
    for (const char* name : {"A.X", "A.C", "A.XQT", "A.CMD", "N1.X", "N1.C", "M1.X", "M1.C"})
      WriteFile(std::string("UUCP/IN/") + name, "job");
    importing::UnpackInbound(listing, count);
    EXPECT_EQ(FilesIn("UUCP/IN/"), c.kept);
  }
}

TEST_F(UnpackTest, MailIsRenamedOnlyForEmail) {
  for (bool runEmail : {false, true}) {
    SCOPED_TRACE(runEmail);
    Fresh();
    shared::Gateway.RunEmail = runEmail;
    // An article left from before: the mail is numbered after it, from 010, and it is counted in
    // the listing in both rounds.
    WriteFile("UUCP/IN/VRK009.D", "waiting article");
    WriteFile("UUCP/IN/B.MAI", "second mail");
    // Written after B.MAI but renamed ahead of it, so the numbers follow the names and not the
    // order of arrival.
    WriteFile("UUCP/IN/A.MAI", "first mail");
    importing::UnpackInbound(listing, count);
    if (runEmail) {
      EXPECT_EQ(FilesIn("UUCP/IN/"),
                (std::vector<std::string>{"VRK009.D", "VRK010.D", "VRK011.D"}));
      EXPECT_EQ(ReadFile("UUCP/IN/VRK010.D"), "first mail");
      EXPECT_EQ(LogTexts(), (std::vector<std::string>{"E-Mail A.MAI Renamed to VRK010.D",
                                                      "E-Mail B.MAI Renamed to VRK011.D"}));
      EXPECT_EQ(count, 3);
    } else {
      EXPECT_EQ(FilesIn("UUCP/IN/"), (std::vector<std::string>{"A.MAI", "B.MAI", "VRK009.D"}));
      EXPECT_EQ(count, 1);
    }
  }
}

TEST_F(UnpackTest, BatchesAreSplitOnlyForUucp) {
  for (bool runUucp : {false, true}) {
    SCOPED_TRACE(runUucp);
    Fresh();
    shared::Gateway.RunUucp = runUucp;
    // Exactly one of the two is on in each round, so the batch left alone in the second is due to
    // RunUucp being off and not to an idle run.
    shared::Gateway.RunEmail = !runUucp;
    WriteFile("UUCP/BATCH/BATCH01.D", kThreeArticles);
    importing::UnpackInbound(listing, count);
    EXPECT_EQ(count, runUucp ? 3 : 0);
    EXPECT_EQ(Exists("UUCP/BATCH/BATCH01.D"), !runUucp);
  }
}

TEST_F(UnpackTest, MoreArticlesThanOneListingAskForASecondRun) {
  // The names run from VRK101.D to VRK250.D. One listing takes 128 of the 150 and leaves 22 for
  // the run that the flag file asks for.
  for (int i = 1; i <= 150; ++i)
    WriteFile("UUCP/IN/VRK" + std::to_string(100 + i) + ".D", "article");
  importing::UnpackInbound(listing, count);
  EXPECT_EQ(count, 128);
  EXPECT_TRUE(Exists("GATE/RUNAGAIN.FLG"));
  EXPECT_EQ(ReadFile("GATE/RUNAGAIN.FLG"), "");
  EXPECT_EQ(LogTexts(),
            std::vector<std::string>{"< Too many files!  A 2nd run will be required! >"});
  // The message has gone to the log and must not linger in the status, where a later step could
  // show or log it again.
  EXPECT_TRUE(support::Status.StatusMessage.empty());
  EXPECT_TRUE(support::Status.PendingLogLine.empty());
}

TEST_F(UnpackTest, BatchesBeyondOneListingAskForASecondRun) {
  // Lowers the number of batches one listing holds to two, so three small files are enough to go
  // past it.
  support::Cfg.MaxDim = 2;
  for (const char* name : {"BATCH01.D", "BATCH02.D", "BATCH03.D"}) {
    WriteFile(std::string("UUCP/BATCH/") + name, std::string("stray text\n"));
  }
  importing::UnpackInbound(listing, count);
  // The two batches that were taken are gone from the directory, and the flag file makes sure that
  // the third gets its turn.
  EXPECT_EQ(FilesIn("UUCP/BATCH/").size(), 1u) << "the third waits for the next run";
  EXPECT_TRUE(Exists("GATE/RUNAGAIN.FLG"));
}

TEST_F(UnpackTest, DirectoriesWhereFilesShouldBeAreLeftAlone) {
  shared::Gateway.RunEmail = true;
  // The names match what the stages look for: news, mail, job files, batches, compressed parts and
  // backups. A stage that went by the name alone would try to open, rename or delete a directory.
  for (const char* dir : {"UUCP/IN/OLD.NWS", "UUCP/IN/OLD.MAI", "UUCP/IN/OLD.X",
                          "UUCP/BATCH/BATCH01.D", "UUCP/BATCH/BATCH02.Z", "UUCP/BATCH/BATCH03.BAK"})
    MakeDir(dir);
  WriteFile("UUCP/IN/REAL.MAI", "mail");
  importing::UnpackInbound(listing, count);
  // The one real mail file still goes through, so the directories do not stop the intake.
  EXPECT_EQ(count, 1);
  for (const char* dir : {"UUCP/IN/OLD.NWS", "UUCP/IN/OLD.MAI", "UUCP/IN/OLD.X",
                          "UUCP/BATCH/BATCH01.D", "UUCP/BATCH/BATCH02.Z", "UUCP/BATCH/BATCH03.BAK"})
    EXPECT_TRUE(Exists(dir)) << dir;
}

}  // namespace
}  // namespace vorkel::test
