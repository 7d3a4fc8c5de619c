// Splitting news batches into article files, setting corrupted ones aside, and interrupted splits.
#include "gateway/import/batch_split.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "common/support/abort_check.h"
#include "common/support/run_end.h"
#include "gateway/import/split_progress.h"
#include "intake_fixture.h"
#include "platform/abort_request.h"

namespace vorkel::test {
namespace {

// Feeds batches to SplitNewsBatch and looks at what is left: article files in UUCP/IN/, the batch
// or its remains in UUCP/BATCH/, and the log. A batch named .D is kept as .BAK while it is split,
// with a .POS record of how far the split got; a clean end removes both. After a stop,
// RestoreBatchBackups must bring the .BAK back as .D before SplitNewsBatch can go on from the
// record. Bad content leads to .BAD files or deletion, while a file error keeps the batch for
// resuming.
const std::string kFirst = "From: one@example.org\nSubject: First\n\nBody one.\n";
const std::string kSecond = "From: two@example.org\nSubject: Second\n\nBody two.\n";
const std::string kThird = "From: three@example.org\nSubject: Third\n\nBody three.\n";
// Its body has a line beginning with "#!", which looks like the start of an article; a usable
// count is what keeps the article in one piece.
const std::string kScript = "From: four@example.org\nSubject: Script\n\n#!/bin/sh\necho hi\n";
// Has no final LF, so in a batch the next "#! rnews" follows directly on its last line, and only
// the count tells where it ends.
const std::string kNoLineEnd = "From: five@example.org\nSubject: Cut\n\nno line end";
// 4000 lines of about 50 bytes, close to 199,000 bytes in all, so the article cannot be written in
// one small block.
const std::string kLong = [] {
  std::string text = "From: six@example.org\nSubject: Long\n\n";
  for (int i = 0; i < 4000; ++i)
    text += "a line of the long article that takes blocks " + std::to_string(i) + "\n";
  return text;
}();

class BatchSplitTest : public IntakeTest {
 protected:
  /// Writes the batch as UUCP/BATCH/name and splits it.
  void Split(const std::string& batch, const std::string& name = "BATCH01.D") {
    WriteFile("UUCP/BATCH/" + name, batch);
    importing::SplitNewsBatch(name);
  }
  /// The article files in order, with their contents.
  std::vector<std::string> Articles() const {
    std::vector<std::string> contents;
    // Takes whatever lies in UUCP/IN/, .BAD files and leftover temporary files included, so a
    // comparison with the result also proves that nothing else was left there.
    for (const std::string& name : FilesIn("UUCP/IN/"))
      contents.push_back(ReadFile("UUCP/IN/" + name));
    return contents;
  }
};

TEST_F(BatchSplitTest, SplitsIntoArticleFilesWithCrLfLines) {
  // A count is tried against the bytes as they are and against their LF form. kScript is 58 bytes
  // with LF and 63 with CR LF, so "#! rnews 58" ahead of the CR LF text must still reach its end.
  // A count that fits neither way, such as 5 or 9999, is dropped for lines beginning with "#!":
  // "#!/bin/sh" then counts as a separator and disappears, leaving "echo hi" as an article.
  const struct {
    const char* what;
    std::string batch;
    std::vector<std::string> articles;  // LF form; the files hold CR LF
  } kCases[] = {
      {"three rnews articles, LF",
       Rnews(kFirst) + Rnews(kSecond) + Rnews(kThird),
       {kFirst, kSecond, kThird}},
      {"CR LF batch counted with its CR LF bytes",
       Rnews(WithCrLf(kFirst), "\r\n") + Rnews(WithCrLf(kSecond), "\r\n"),
       {kFirst, kSecond}},
      {"CR LF batch whose counts are those of its LF form",
       "#! rnews " + std::to_string(kFirst.size()) + "\r\n" + WithCrLf(kFirst) + "#! rnews " +
           std::to_string(kSecond.size()) + "\r\n" + WithCrLf(kSecond),
       {kFirst, kSecond}},
      {"a body line beginning with #! stays in its counted article",
       Rnews(kScript) + Rnews(kSecond),
       {kScript, kSecond}},
      // Counts made before the transport turned LF into CR LF used to fall short, so the
      // "#!/bin/sh" body line split its article in two.
      {"a #! body line of a CR LF batch counted in its LF form",
       "#! rnews " + std::to_string(kScript.size()) + "\r\n" + WithCrLf(kScript) + "#! rnews " +
           std::to_string(kSecond.size()) + "\r\n" + WithCrLf(kSecond),
       {kScript, kSecond}},
      {"a count landing on the end of the batch",
       Rnews(kSecond) + Rnews(kScript),
       {kSecond, kScript}},
      {"a wrong count: #! lines start articles",
       "#! rnews 5\n" + kScript + Rnews(kSecond),
       {"From: four@example.org\nSubject: Script\n\n", "echo hi\n", kSecond}},
      {"a count past the end: #! lines start articles",
       "#! rnews 9999\n" + kScript,
       {"From: four@example.org\nSubject: Script\n\n", "echo hi\n"}},
      {"no counts", "#! rnews\n" + kFirst + "#!\n" + kSecond, {kFirst, kSecond}},
      {"text ahead of the first #! line is an article of its own",
       "stray line\n" + Rnews(kFirst),
       {"stray line\n", kFirst}},
      {"blank lines ahead of the first article carry nothing", "\n\n" + Rnews(kFirst), {kFirst}},
      {"CR line ends and a last line without its end",
       "#! rnews\rFrom: x\rSubject: y\r\rlast",
       {"From: x\nSubject: y\n\nlast\n"}},
      {"a count of 0 gives an empty article", "#! rnews 0\n" + Rnews(kFirst), {"", kFirst}},
      // The next "#! rnews" line once went inside the article, under its sender.
      {"a last line without its line end ends by the count",
       Rnews(kNoLineEnd) + Rnews(kSecond),
       {kNoLineEnd + "\n", kSecond}},
      {"the same in a CR LF batch counted in its LF form",
       "#! rnews " + std::to_string(kNoLineEnd.size()) + "\r\n" + WithCrLf(kNoLineEnd) +
           Rnews(WithCrLf(kSecond), "\r\n"),
       {kNoLineEnd + "\n", kSecond}},
      {"an article longer than the blocks it is written in",
       Rnews(kLong) + Rnews(kFirst),
       {kLong, kFirst}},
      {"an empty batch", "", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before left; otherwise the article numbers and the log would carry on
    // from it.
    Fresh();
    Split(c.batch);
    std::vector<std::string> expected;
    // The expected text is kept in LF form and converted here, because the article files get CR LF
    // whatever line ends the batch had.
    for (const std::string& article : c.articles) expected.push_back(WithCrLf(article));
    EXPECT_EQ(Articles(), expected);
    EXPECT_TRUE(FilesIn("UUCP/BATCH/").empty()) << "a clean batch is deleted with its copy";
    EXPECT_TRUE(LogTexts().empty());
  }
}

TEST_F(BatchSplitTest, ArticleNamesFollowEveryVrkFile) {
  // A number counts as taken whatever the extension, so the new articles start at 005 and cannot
  // share a name with the file set aside.
  WriteFile("UUCP/IN/VRK004.BAD", "set aside earlier");
  Split(Rnews(kFirst) + Rnews(kSecond));
  EXPECT_EQ(FilesIn("UUCP/IN/"), (std::vector<std::string>{"VRK004.BAD", "VRK005.D", "VRK006.D"}));
}

// A CR LF pair cut by the reader's block end once became CR CR: an empty line in the article.
TEST_F(BatchSplitTest, LineEndAcrossTheBlockEndStaysOneLineEnd) {
  const std::string head = "#! rnews\r\n";
  // Offsets of the CR in the batch: 65535 and 131071 are the last bytes of the first and second 64
  // KiB, with the LF in the next block, and 65536 is the first byte of the second.
  for (std::size_t crAt : {65535u, 65536u, 131071u}) {
    SCOPED_TRACE(crAt);
    Fresh();
    // The head line is taken off the length, so the CR that follows the A's lands exactly at crAt.
    const std::string longLine(crAt - head.size(), 'A');
    Split(head + longLine + "\r\nnext\r\n");
    EXPECT_EQ(Articles(), (std::vector<std::string>{longLine + "\r\nnext\r\n"}));
  }
}

// A batch of one endless line once took memory for all of it.  Its pieces begin with "#!"
// here, and none of them starts an article.
TEST_F(BatchSplitTest, LineLongerThanMemoryHoldsComesInPiecesThatStartNoArticle) {
  // Two characters ahead of 1,536,000 pairs of "#!" make 3,072,002 bytes. A piece that starts at
  // an even offset past them begins with "#!".
  std::string line = "xy";
  for (int i = 0; i < 1500 * 1024; ++i) line += "#!";
  Split("#! rnews\n" + line + "\n");
  const std::vector<std::string> articles = Articles();
  // One article file means that no piece was taken for a separator line.
  ASSERT_EQ(articles.size(), 1u);
  std::string joined;
  std::size_t pieces = 0;
  // Walks the file from one CR LF to the next. The line ends are left out of joined, so it equals
  // the original line only if no byte was lost or doubled at a cut.
  for (std::size_t start = 0, end; (end = articles[0].find("\r\n", start)) != std::string::npos;
       start = end + 2, ++pieces) {
    EXPECT_LE(end - start, 1024u * 1024u + 64u * 1024u);
    joined += articles[0].substr(start, end - start);
  }
  // Follows from the limit above: 3,072,002 bytes in pieces of at most 1,114,112 need three.
  EXPECT_GE(pieces, 3u);
  EXPECT_EQ(joined, line);
}

TEST_F(BatchSplitTest, CorruptedArticlesAreSetAside) {
  const struct {
    const char* what;
    char bad;
    bool killBad;
  } kCases[] = {{"NUL", '\0', false},
                {"SOH", '\x01', false},
                {"STX", '\x02', false},
                {"NUL with KillBad", '\0', true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    support::Cfg.KillBad = c.killBad;
    // The bad character is added as a one-character string, since a NUL inside a literal would end
    // the text there.
    const std::string second =
        "From: two@example.org\nSubject: Second\n\nBody" + std::string(1, c.bad) + "two.\n";
    const std::string batch = Rnews(kFirst) + Rnews(second) + Rnews(kThird);
    Split(batch, "BATCH07.D");
    // The bad article keeps its number with the extension .BAD, and the article after it is still
    // written as VRK003.D.
    EXPECT_EQ(FilesIn("UUCP/IN/"), (std::vector<std::string>{"VRK001.D", "VRK002.BAD", "VRK003.D"}))
        << "only the last article is deleted with KillBad";
    EXPECT_EQ(ReadFile("UUCP/IN/VRK002.BAD"), WithCrLf(second));
    // KillBad decides about the batch: deleted, or kept as .BAD. The last log line names the file
    // accordingly, while the first two are the same either way and come in the order batch, then
    // article.
    if (c.killBad) {
      EXPECT_TRUE(FilesIn("UUCP/BATCH/").empty());
      EXPECT_EQ(LogTexts(),
                (std::vector<std::string>{"< The BATCH07.D file is corrupted!  >",
                                          "< The VRK002.BAD file is corrupted!  >",
                                          "< BATCH07.D Contained bad message(s) above! >"}));
    } else {
      EXPECT_EQ(FilesIn("UUCP/BATCH/"), (std::vector<std::string>{"BATCH07.BAD"}));
      EXPECT_EQ(ReadFile("UUCP/BATCH/BATCH07.BAD"), batch) << "kept as received";
      EXPECT_EQ(LogTexts(),
                (std::vector<std::string>{"< The BATCH07.D file is corrupted!  >",
                                          "< The VRK002.BAD file is corrupted!  >",
                                          "< BATCH07.BAD Contains the bad message(s) above! >"}));
    }
  }
}

TEST_F(BatchSplitTest, CorruptedLastArticleIsDeletedWithKillBad) {
  // The bad character is in the last article here, the one position where KillBad deletes the
  // article file as well.
  const std::string badLast = std::string("From: x@example.org\n\nBody\x01\n");
  for (bool killBad : {false, true}) {
    SCOPED_TRACE(killBad);
    Fresh();
    support::Cfg.KillBad = killBad;
    Split(Rnews(kFirst) + Rnews(badLast));
    const std::vector<std::string> expected =
        killBad ? std::vector<std::string>{"VRK001.D"}
                : std::vector<std::string>{"VRK001.D", "VRK002.BAD"};
    EXPECT_EQ(FilesIn("UUCP/IN/"), expected);
  }
}

TEST_F(BatchSplitTest, BadCharacterOutsideArticlesReportsTheBatchOnly) {
  // The STX stands on the separator line and so belongs to no article. The article comes out
  // whole, and the batch is deleted after one log line instead of becoming a .BAD.
  Split("#! rnews\x02\n" + kFirst);
  EXPECT_EQ(Articles(), (std::vector<std::string>{WithCrLf(kFirst)}));
  EXPECT_TRUE(FilesIn("UUCP/BATCH/").empty());
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"< The BATCH01.D file is corrupted!  >"}));
}

// The batch once went as successful when an article file could not be made: its text was
// lost.  Later a file error made the whole batch ".BAD", and a rerun by hand re-sent what
// had gone through: a file error is no bad content, the batch waits for the next run.
TEST_F(BatchSplitTest, FileErrorKeepsTheBatchForTheNextRunWhichResumesIt) {
  const struct {
    const char* what;
    int status;  // the opening of the second article fails so; 0: a directory stands there
    const char* text;
  } kCases[] = {
      {"a directory where the article goes", 0, ""},
      {"disk full", 61, " Disk full!"},
      {"no file handle", 67, " Too many files!"},
      {"denied", 70, " Permission denied!"},
  };
  for (const auto& c : kCases) {
    for (bool killBad : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (killBad ? " with KillBad" : ""));
      Fresh();
      support::Cfg.KillBad = killBad;
      if (c.status == 0) {
        // A directory under the article's name makes the open fail without an injected status.
        // FilesIn lists files alone, so it does not show up in the checks below.
        MakeDir("UUCP/IN/VRK002.D");
      } else {
        // The failure must not last, because the resumed split further down opens the same name
        // again and has to succeed.
        files().FailOpens("VRK002.D", c.status, 1);
      }
      const std::string batch = Rnews(kFirst) + Rnews(kSecond) + Rnews(kThird);
      Split(batch);
      EXPECT_EQ(FilesIn("UUCP/IN/"), (std::vector<std::string>{"VRK001.D"}));
      // The .BAK is the batch as received and the .POS tells where to go on; without either one
      // the next run could not resume. KillBad makes no difference, since nothing in the batch is
      // bad.
      EXPECT_EQ(FilesIn("UUCP/BATCH/"), (std::vector<std::string>{"BATCH01.BAK", "BATCH01.POS"}));
      EXPECT_EQ(ReadFile("UUCP/BATCH/BATCH01.BAK"), batch);
      const std::vector<std::string> log = LogTexts();
      ASSERT_EQ(log.size(), 2u);
      // For the directory case the text is empty, so just the path is checked there and not the
      // wording of the error.
      EXPECT_TRUE(log[0].starts_with("< " + Path("UUCP/IN/VRK002.D") + c.text)) << log[0];
      EXPECT_EQ(log[1], "< BATCH01.BAK Kept for the next run to resume! >");

      // Clears the directory out of the way; in the other cases there is nothing under that name
      // and the call does nothing.
      std::filesystem::remove(Path("UUCP/IN/VRK002.D"));
      // Has to come first: it turns BATCH01.BAK back into the BATCH01.D that the next call opens.
      importing::RestoreBatchBackups();
      importing::SplitNewsBatch("BATCH01.D");
      EXPECT_EQ(Articles(),
                (std::vector<std::string>{WithCrLf(kFirst), WithCrLf(kSecond), WithCrLf(kThird)}))
          << "each article once";
      EXPECT_TRUE(FilesIn("UUCP/BATCH/").empty());
      // The offset counts bytes of the batch, the "#! rnews" line of the first article included,
      // and not bytes of the CR LF file written from it.
      EXPECT_EQ(LogTexts().back(),
                "BATCH01.D Split resumed at byte " + std::to_string(Rnews(kFirst).size()));
    }
  }
}

// A split stopped at any instant (kill -9 included) leaves one of these states; the next run
// goes on from it without writing an article twice or losing one.  Stopped splits were once
// taken up from the batch's start: up to 4,269 of 5,000 articles came twice.
TEST_F(BatchSplitTest, StoppedSplitResumesAfterTheLastWholeArticle) {
  const std::string batch = Rnews(kFirst) + Rnews(kSecond) + Rnews(kThird);
  // Offsets in the batch just behind the first and the second article, as a record of the split
  // would hold them.
  const auto firstEnd = static_cast<std::int64_t>(Rnews(kFirst).size());
  const auto secondEnd = firstEnd + static_cast<std::int64_t>(Rnews(kSecond).size());
  const std::string first = WithCrLf(kFirst);
  const std::string second = WithCrLf(kSecond);
  const struct {
    const char* what;
    bool record;
    // The values stand for where the article begins and ends in the batch, the length of its CR LF
    // file, a flag that is false in these cases, and the file's name. The length is what tells a
    // file cut to 10 bytes from a whole one.
    importing::SplitPoint point;
    std::vector<std::pair<std::string, std::string>> files;  // in UUCP/IN/
  } kCases[] = {
      {"before anything was recorded, a long article half written",
       false,
       {},
       {{"VRKSPLIT.TMP", "half of a long art"}}},
      {"recorded, its file not made yet",
       true,
       {0, firstEnd, static_cast<std::int64_t>(first.size()), false, "VRK001.D"},
       {}},
      {"recorded, its file cut short",
       true,
       {0, firstEnd, static_cast<std::int64_t>(first.size()), false, "VRK001.D"},
       {{"VRK001.D", first.substr(0, 10)}}},
      {"recorded and its file whole",
       true,
       {0, firstEnd, static_cast<std::int64_t>(first.size()), false, "VRK001.D"},
       {{"VRK001.D", first}}},
      {"the second whole",
       true,
       {firstEnd, secondEnd, static_cast<std::int64_t>(second.size()), false, "VRK002.D"},
       {{"VRK001.D", first}, {"VRK002.D", second}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    WriteFile("UUCP/BATCH/BATCH01.BAK", batch);
    // Without a record there is no .POS file and the split starts at byte 0; the half-written
    // VRKSPLIT.TMP must then be gone at the end.
    if (c.record) {
      importing::SplitProgress progress;
      ASSERT_EQ(progress.Open(Path("UUCP/BATCH/BATCH01.POS")), 0);
      // The record is made before the article files below, as in a real split: a record without
      // its file can be made good from the batch, while a file without a record would be written a
      // second time.
      ASSERT_EQ(progress.Record(c.point), 0);
      progress.Close();
    }
    for (const auto& [name, text] : c.files) WriteFile("UUCP/IN/" + name, text);
    importing::RestoreBatchBackups();
    importing::SplitNewsBatch("BATCH01.D");
    // The same three files are expected from all five states, whether the recorded file was
    // missing, short or whole.
    EXPECT_EQ(Articles(), (std::vector<std::string>{first, second, WithCrLf(kThird)}));
    EXPECT_TRUE(FilesIn("UUCP/BATCH/").empty());
  }
}

// The operator's abort and SIGTERM end the run between two articles.
TEST_F(BatchSplitTest, AbortedSplitIsResumedByTheNextRun) {
  const std::string batch = Rnews(kFirst) + Rnews(kSecond) + Rnews(kThird);
  support::EnableAbortCheck();
  // Requested before the split begins, yet the first article is still written: the request is
  // looked at between articles, so none is left half done.
  platform::RequestAbort();
  EXPECT_THROW(Split(batch), support::RunEnded);
  // Must be withdrawn before the split is taken up below, or that one would end after an article
  // too.
  platform::ClearAbortRequest();
  support::DisableAbortCheck();
  EXPECT_EQ(Articles(), std::vector<std::string>{WithCrLf(kFirst)});
  EXPECT_EQ(FilesIn("UUCP/BATCH/"), (std::vector<std::string>{"BATCH01.BAK", "BATCH01.POS"}));
  importing::RestoreBatchBackups();
  importing::SplitNewsBatch("BATCH01.D");
  EXPECT_EQ(Articles(),
            (std::vector<std::string>{WithCrLf(kFirst), WithCrLf(kSecond), WithCrLf(kThird)}));
}

// A batch that ends before its last article's count does was cut short (compressed data
// cut short decompresses without a word): that article is incomplete.
TEST_F(BatchSplitTest, ArticleCutByTheBatchEndIsSetAside) {
  // The count says 500 but 49 bytes follow. Unlike the 9999 case in the table of the first test,
  // no "#!" line comes after it, so the article is taken as cut short and not as wrongly counted.
  const std::string cut = "#! rnews 500\n" + kSecond;
  for (bool killBad : {false, true}) {
    SCOPED_TRACE(killBad);
    Fresh();
    support::Cfg.KillBad = killBad;
    Split(Rnews(kFirst) + cut);
    const std::vector<std::string> expected =
        killBad ? std::vector<std::string>{"VRK001.D"}
                : std::vector<std::string>{"VRK001.D", "VRK002.BAD"};
    EXPECT_EQ(FilesIn("UUCP/IN/"), expected);
    if (!killBad) {
      EXPECT_EQ(ReadFile("UUCP/IN/VRK002.BAD"), WithCrLf(kSecond));
    }
    // The line names the .BAD file with KillBad too, although that file no longer exists at the
    // end.
    EXPECT_EQ(LogTexts().front(), "< The VRK002.BAD file is incomplete!  >");
    EXPECT_EQ(FilesIn("UUCP/BATCH/"),
              killBad ? std::vector<std::string>{} : std::vector<std::string>{"BATCH01.BAD"});
  }
}

// A batch still being written by the transport once became BATCH01.BAD at once.
TEST_F(BatchSplitTest, HeldOrLinkedBatchIsLeftAsItIs) {
  const std::string batch = Rnews(kFirst);
  const struct {
    const char* what;
    bool link;
    std::string text;
  } kCases[] = {
      {"held by the transport", false, " is held by another program!  Left for the next run. >"},
      {"a link to a file elsewhere", true, " Path/File access error!  Left for the next run. >"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    const std::string path = Path("UUCP/BATCH/BATCH01.D");
    int fd = -1;
    if (c.link) {
      // The link leads to a regular file with a good batch, so it is the link itself that is
      // refused and not what it holds.
      WriteFile("ELSEWHERE", batch);
      ASSERT_EQ(::symlink(Path("ELSEWHERE").c_str(), path.c_str()), 0);
    } else {
      WriteFile("UUCP/BATCH/BATCH01.D", batch);
      // A flock belongs to the open file and not to the process, so this lock stands in the way of
      // the split even though both run in the same program.
      fd = ::open(path.c_str(), O_RDWR);
      ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    }
    importing::SplitNewsBatch("BATCH01.D");
    // Closed after the split and not before, because closing gives up the lock. For the link no
    // file was opened and fd is still -1.
    if (fd >= 0) ::close(fd);
    EXPECT_TRUE(FilesIn("UUCP/IN/").empty());
    // Reads through the link as well, so in that case it shows that the file elsewhere was not
    // changed.
    EXPECT_EQ(ReadFile("UUCP/BATCH/BATCH01.D"), batch);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"< " + path + c.text});
  }
}

// A read-only batch directory once left the batch stuck with no log line.
TEST_F(BatchSplitTest, BatchThatCannotBeRenamedIsLogged) {
  struct ReadOnlyDirectory : platform::FaultyFiles {
    using FaultyFiles::FaultyFiles;
    // 70 is the status that the table of file errors above pairs with "Permission denied!". The
    // other file operations still go to the wrapped files, so the rename is what fails.
    int Rename(const std::string&, const std::string&) override { return 70; }
  } readOnly(files());
  services().files = &readOnly;
  Reinstall();
  Split(Rnews(kFirst));
  // Put back before the test ends, because readOnly is a local object and the services would
  // otherwise keep a pointer to it.
  services().files = &files();
  Reinstall();
  EXPECT_EQ(FilesIn("UUCP/BATCH/"), std::vector<std::string>{"BATCH01.D"});
  EXPECT_EQ(LogTexts(), std::vector<std::string>{"< " + Path("UUCP/BATCH/BATCH01.D") +
                                                 " Permission denied!  Left for the next run. >"});
}

TEST_F(BatchSplitTest, InterruptedSplitIsTakenUpFromTheReceivedBatch) {
  const std::string batch = Rnews(kFirst) + Rnews(kSecond) + Rnews(kThird);
  const struct {
    const char* what;
    bool withCopy;
    // What stands in BATCH01.D beside the backup. The text of the last case is no batch at all, so
    // using the copy in place of the backup would show in the articles.
    std::string copy;
  } kCases[] = {
      {"backup alone", false, ""},
      {"copy cut short", true, "From: one@example.org\rSubject: First\r\rBody one.\r#! rnews 4"},
      {"whole copy", true, "whole copy of the batch, as made before the split"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    WriteFile("UUCP/BATCH/BATCH01.BAK", batch);
    if (c.withCopy) WriteFile("UUCP/BATCH/BATCH01.D", c.copy);
    importing::RestoreBatchBackups();
    EXPECT_EQ(FilesIn("UUCP/BATCH/"), (std::vector<std::string>{"BATCH01.D"}));
    // The backup replaces the copy whether that was cut or whole. No .POS lies beside it, so the
    // split then starts from the first article.
    EXPECT_EQ(ReadFile("UUCP/BATCH/BATCH01.D"), batch);
    EXPECT_EQ(LogTexts(),
              (std::vector<std::string>{"BATCH01.BAK Restored for splitting as BATCH01.D"}));
    importing::SplitNewsBatch("BATCH01.D");
    EXPECT_EQ(Articles(),
              (std::vector<std::string>{WithCrLf(kFirst), WithCrLf(kSecond), WithCrLf(kThird)}));
  }
}

std::string StoredBatch(const std::string& name) {
  // Opened as binary so that the line ends and the NUL arrive unchanged. A missing file gives an
  // empty string, which the caller asserts against.
  std::ifstream in(std::string(VORKEL_SOURCE_DIR) + "/tests/data/batches/" + name,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(BatchSplitTest, StoredBatches) {
  const struct {
    const char* fixture;
    std::vector<std::string> files;
    const char* probe;    // one of the files
    // A std::string and not a char pointer, because the text looked for in the second case
    // contains a NUL.
    std::string content;  // text it must hold
  } kCases[] = {
      {"rnews-lf.batch",
       {"VRK001.D", "VRK002.D", "VRK003.D"},
       "VRK001.D",
       "Try this:\r\n#!/bin/sh\r\necho hello\r\n-- Ann\r\n"},
      {"rnews-nul.batch",
       {"VRK001.D", "VRK002.BAD", "VRK003.D"},
       "VRK002.BAD",
       std::string("Thanks,") + '\0' + "it works.\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.fixture);
    Fresh();
    const std::string batch = StoredBatch(c.fixture);
    ASSERT_FALSE(batch.empty());
    Split(batch);
    EXPECT_EQ(FilesIn("UUCP/IN/"), c.files);
    EXPECT_NE(ReadFile(std::string("UUCP/IN/") + c.probe).find(c.content), std::string::npos);
  }
}

TEST_F(BatchSplitTest, MemoryIsReadOncePerBatch) {
  std::string batch;
  for (int i = 0; i < 200; ++i) batch += Rnews(kFirst);
  // Taken as a difference, since the fixture may have read the memory before. Reading it per
  // article would give 200 or more here, against the 2 allowed.
  const int before = memory().Reads();
  Split(batch);
  EXPECT_EQ(FilesIn("UUCP/IN/").size(), 200u);
  EXPECT_LE(memory().Reads() - before, 2);
}

}  // namespace
}  // namespace vorkel::test
