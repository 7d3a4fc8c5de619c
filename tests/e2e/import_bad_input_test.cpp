// Inputs and settings that stopped or broke an import, end to end: each is set aside, bounded
// or corrected with a log line, and the good news and mail beside it are still delivered.
#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/import_road.h"

namespace vorkel::e2e {
namespace {

const std::string kNews =
    Article({"From: John Smith <john.smith@example.com>", "Newsgroups: rec.music.folk",
             "Subject: About the tunes", "Date: Mon, 12 Sep 94 10:20:30 GMT",
             "Message-ID: <good.1@example.com>"},
            {"A few words of body text."});
const std::string kMail =
    Article({"From: John Smith <john.smith@example.com>",
             "To: Captain Hook <hook@gate.example.org>", "Subject: A question",
             "Date: Mon, 12 Sep 94 10:20:31 GMT", "Message-ID: <mail.1@example.com>"},
            {"Hello,", "a question.", "John"});

const std::vector<std::string> kNewsAndMail = {"C:\\VORKEL\\", "UUCP", "EMAIL", "QUIET"};

/// The good news (compressed, in 0002.NWS) and mail (MAIL0001.MAI) beside the bad input.
void WriteGoodInput(GatewayTree& tree) {
  tree.WriteFile("SPOOL/0002.NWS", CompressedNews(NewsBatch({kNews}), tree.Path("")));
  tree.WriteFile("SPOOL/MAIL0001.MAI", kMail);
}

/// Both good ones were delivered: the article to FOLK in a packet, the mail as netmail.
void ExpectGoodInputDelivered(const GatewayTree& tree) {
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  EXPECT_TRUE(Contains(log, " Forwarded to: FOLK\r\n")) << log;
  EXPECT_TRUE(Contains(log, " Forwarded to: 2:250/1\r\n")) << log;
  EXPECT_EQ(tree.List("FIDO/NETMAIL"), std::vector<std::string>{"1.MSG"});
  EXPECT_EQ(tree.List("FIDO/IN").size(), 1u);
}

// A .NWS without its "#! cunbatch" line ended every run: the news and mail beside it waited
// for ever.
TEST(ImportBadInput, FileThatIsNoCompressedNewsIsSetAside) {
  if (!HaveTool("compress")) GTEST_SKIP() << "compress is not installed";
  GatewayTree tree;
  PrepareImport(tree, {"Archiver: "});
  const std::string plain = NewsBatch({kNews});
  tree.WriteFile("SPOOL/0001.NWS", plain);
  WriteGoodInput(tree);
  const RunResult run = tree.Run(kNewsAndMail);
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  EXPECT_TRUE(Contains(log, LoggedLine("< 0001.NWS is not a valid file! >"))) << log;
  EXPECT_EQ(tree.ReadFile("SPOOL/0001.BAD"), plain);
  EXPECT_EQ(tree.List("SPOOL"), std::vector<std::string>{"0001.BAD"});
  ExpectGoodInputDelivered(tree);
}

/// "#! gunbatch" and gzip data that unpacks to a 2 GB news batch of one article of zeros:
/// the same 1 MB member of zeros 2,047 times after the first, so it is made in an instant.
std::string GzipBomb(const std::string& workDir) {
  constexpr std::size_t kMegabyte = 1024 * 1024;
  const std::string head = "#! rnews 2147000000\n";
  std::string first = head + std::string(kMegabyte - head.size(), '\0');
  std::string packed[2];
  const std::string plain[2] = {first, std::string(kMegabyte, '\0')};
  for (int i = 0; i < 2; ++i) {
    if (!WriteHostFile(workDir + "member", plain[i]) ||
        RunTool({"gzip", "-9", "-f", workDir + "member"}, workDir) != 0) {
      return {};
    }
    packed[i] = ReadHostFile(workDir + "member.gz");
  }
  std::string bomb = "#! gunbatch\n" + packed[0];
  for (int i = 1; i < 2048; ++i) bomb += packed[1];
  return bomb;
}

// A 9.4 MB file that unpacked to 2 GB took 6.3 GB of memory and left 4.1 GB on disk; under a
// 1 GB memory limit such a file crashed every run, and the news and mail beside it were never
// delivered.
TEST(ImportBadInput, DecompressionBombIsSetAsideUnderAMemoryLimit) {
  if (!HaveTool("compress") || !HaveTool("gzip") || !HaveTool("prlimit")) {
    GTEST_SKIP() << "compress, gzip or prlimit is not installed";
  }
  GatewayTree tree;
  PrepareImport(tree, {"Archiver: ", "MaxBatch MB: 16"});
  const std::string bomb = GzipBomb(tree.Path(""));
  ASSERT_FALSE(bomb.empty());
  tree.WriteFile("SPOOL/0001.NWS", bomb);
  WriteGoodInput(tree);
  RunOptions options;
  options.prefix = {"prlimit", "--as=1073741824"};
  const RunResult run = tree.Run(kNewsAndMail, options);
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  EXPECT_TRUE(Contains(log, LoggedLine("< Renamed oversized BATCH01.Z file as BATCH01.BAD "
                                       "(unpacks to more than 16 MB)! >")))
      << log;
  EXPECT_TRUE(Contains(log, LoggedLine("< 0001.BAD Contains one or more bad archives! >"))) << log;
  EXPECT_EQ(tree.ReadFile("SPOOL/0001.BAD"), bomb);
  EXPECT_EQ(tree.List("SPOOL"), std::vector<std::string>{"0001.BAD"});
  EXPECT_EQ(tree.List("SPOOL/BATCH"), std::vector<std::string>{"BATCH01.BAD"});
  ExpectGoodInputDelivered(tree);
}

// A mail of one 2 GB line was read into memory whole: under a 1 GB limit the run crashed.
TEST(ImportBadInput, HugeMailIsSetAsideUnderAMemoryLimit) {
  if (!HaveTool("compress") || !HaveTool("prlimit")) {
    GTEST_SKIP() << "compress or prlimit is not installed";
  }
  GatewayTree tree;
  PrepareImport(tree, {"Archiver: "});
  WriteGoodInput(tree);
  // MAIL0000 comes first, so it is VRK002.D after the news article; zeros after its header.
  tree.WriteFile("SPOOL/MAIL0000.MAI",
                 "From: big@example.com\nTo: hook@gate.example.org\n"
                 "Subject: Big\nDate: Mon, 12 Sep 94 10:20:32 GMT\n"
                 "Message-ID: <big.1@example.com>\n\n");
  std::filesystem::resize_file(tree.Path("SPOOL/MAIL0000.MAI"), std::uintmax_t{2} << 30);
  RunOptions options;
  options.prefix = {"prlimit", "--as=1073741824"};
  const RunResult run = tree.Run(kNewsAndMail, options);
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  EXPECT_TRUE(Contains(log, LoggedLine("VRK002.BAD Is larger than 8 MB!"))) << log;
  EXPECT_EQ(tree.List("SPOOL"), std::vector<std::string>{"VRK002.BAD"});
  ExpectGoodInputDelivered(tree);
}

// MaxDim 0 took no article at all (every run asked for a second run), and a Max Msg Lines of
// 0 or below made a message of every line.
TEST(ImportBadInput, UnusableLimitsAreTakenAsTheirDefaults) {
  if (!HaveTool("compress")) GTEST_SKIP() << "compress is not installed";
  GatewayTree tree;
  PrepareImport(tree, {"Archiver: ", "MaxDim: 0", "Max Msg Lines: -5"});
  WriteGoodInput(tree);
  const RunResult run = tree.Run(kNewsAndMail);
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  EXPECT_TRUE(Contains(log, LoggedLine("< MaxDim 0 is out of range: 128 used! >"))) << log;
  EXPECT_TRUE(Contains(log, LoggedLine("< Max Msg Lines -5 is out of range: 50 used! >"))) << log;
  EXPECT_FALSE(tree.Exists("VORKEL/RUNAGAIN.FLG"));
  ExpectGoodInputDelivered(tree);
  const StoredMessage mail = ParseStoredMessage(tree.ReadFile("FIDO/NETMAIL/1.MSG"));
  EXPECT_EQ(mail.subject, "A question") << "one message, not a part per line";
}

// A batch directory with a blank in its name split the decompressor's paths into several
// arguments: every compressed part was set aside as corrupted.
TEST(ImportBadInput, DirectorySettingWithABlankReachesTheDecompressorWhole) {
  if (!HaveTool("compress")) GTEST_SKIP() << "compress is not installed";
  GatewayTree tree;
  PrepareImport(tree, {"Archiver: ", "InterBatch dir: C:\\SPOOL\\NEWS BATCHES\\"});
  tree.MakeDir("SPOOL/NEWS BATCHES");
  WriteGoodInput(tree);
  const RunResult run = tree.Run(kNewsAndMail);
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  EXPECT_TRUE(Contains(log, LoggedLine("BATCH01.Z Unarchived for processing as BATCH01.D"))) << log;
  EXPECT_EQ(tree.List("SPOOL/NEWS BATCHES"), std::vector<std::string>{});
  EXPECT_EQ(tree.List("SPOOL"), std::vector<std::string>{});
  ExpectGoodInputDelivered(tree);
}

// A file name holding an escape sequence reached the log and the operator's terminal as it was.
TEST(ImportBadInput, ControlCharactersInFileNamesAreLoggedEscaped) {
  GatewayTree tree;
  PrepareImport(tree, {"Archiver: "});
  tree.WriteFile("SPOOL/M\x1b[2J\x07.MAI", kMail);
  const RunResult run = tree.Run(ImportWords("EMAIL"));
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  EXPECT_TRUE(Contains(log, LoggedLine("E-Mail M\\x1B[2J\\x07.MAI Renamed to VRK001.D"))) << log;
  EXPECT_FALSE(Contains(log, "\x1b[2J")) << log;
  EXPECT_FALSE(Contains(run.output, "\x1b[2J\x07"));
  EXPECT_EQ(tree.List("FIDO/NETMAIL"), std::vector<std::string>{"1.MSG"});
}

}  // namespace
}  // namespace vorkel::e2e
