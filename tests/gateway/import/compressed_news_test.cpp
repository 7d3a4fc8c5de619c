// Cutting compressed news files into their compressed parts.
#include "gateway/import/compressed_news.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/support/abort_check.h"
#include "common/support/run_end.h"
#include "common/support/status.h"
#include "intake_fixture.h"

namespace vorkel::test {
namespace {

/// Bytes like compressed data: every value, with "#!" pairs and a "#! rnews" line inside.
std::string DataLike(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string data;
  for (std::size_t i = 0; i < size; ++i) data += static_cast<char>(random() & 0xFF);
  data.replace(size / 3, 2, "#!");
  data.replace(size / 2, 12, "\n#! rnews 3\n");
  return data;
}

class CompressedNewsTest : public IntakeTest {
 protected:
  std::vector<std::string> Parts() const {
    std::vector<std::string> contents;
    for (const std::string& name : FilesIn("UUCP/BATCH/"))
      contents.push_back(ReadFile("UUCP/BATCH/" + name));
    return contents;
  }
};

TEST_F(CompressedNewsTest, CutsOnlyAtBatchLines) {
  const std::string first = DataLike(5000, 1);
  const std::string second = DataLike(3000, 2);
  const std::string large = DataLike(3 * 65536, 3);
  const struct {
    const char* what;
    std::string file;
    std::vector<std::string> parts;
  } kCases[] = {
      {"one part: the file without its first line", "#! cunbatch\n" + first, {first}},
      {"gzip data", "#! gunbatch\n" + first, {first}},
      {"CR LF after the batch line", "#! cunbatch\r\n" + first, {first}},
      {"two parts", "#! cunbatch\n" + first + "#! gunbatch\n" + second, {first, second}},
      {"a part longer than a block",
       "#! cunbatch\n" + large + "#! cunbatch\n" + second,
       {large, second}},
      {"bytes ahead of the first batch line are a part of their own",
       "junk\n#! cunbatch\n" + first,
       {"junk\n", first}},
      {"a bare #! line does not cut",
       "#! cunbatch\n" + first + "#! rnews 12\n" + second,
       {first + "#! rnews 12\n" + second}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    WriteFile("UUCP/IN/NEWS.NWS", c.file);
    EXPECT_EQ(importing::SplitCompressedNews("NEWS.NWS"), importing::NewsFileSplit::kWhole);
    EXPECT_EQ(Parts(), c.parts);
    std::vector<std::string> log;
    for (std::size_t i = 1; i <= c.parts.size(); ++i)
      log.push_back("NEWS.NWS Disassembled for tossing as BATCH0" + std::to_string(i) + ".Z");
    EXPECT_EQ(LogTexts(), log);
    EXPECT_TRUE(Exists("UUCP/IN/NEWS.NWS")) << "the caller deletes it";
    EXPECT_FALSE(support::AbortCheckHeld());
  }
}

// A batch line cut by the reader's block end (64 KiB) was once missed, and the two parts
// came out as one: every start from 13 bytes before the end to just after it, LF and CR LF.
TEST_F(CompressedNewsTest, BatchLineAroundTheBlockEndStillCuts) {
  constexpr std::size_t kBlockEnd = 64 * 1024;
  const std::string second = DataLike(3000, 2);
  for (const std::string marker : {"#! cunbatch\n", "#! cunbatch\r\n"}) {
    for (std::size_t start = kBlockEnd - marker.size() - 1; start <= kBlockEnd + 1; ++start) {
      SCOPED_TRACE("batch line at " + std::to_string(start) + ", " + std::to_string(marker.size()) +
                   " bytes");
      Fresh();
      const std::string first = DataLike(start - 12, 3);  // after the 12-byte first line
      WriteFile("UUCP/IN/NEWS.NWS", "#! cunbatch\n" + first + marker + second);
      EXPECT_EQ(importing::SplitCompressedNews("NEWS.NWS"), importing::NewsFileSplit::kWhole);
      EXPECT_EQ(Parts(), (std::vector<std::string>{first, second}));
    }
  }
}

TEST_F(CompressedNewsTest, PartNumbersFollowEveryBatchFile) {
  WriteFile("UUCP/BATCH/BATCH03.D", "a plain batch waiting");
  WriteFile("UUCP/IN/NEWS.NWS", "#! cunbatch\nAB#! cunbatch\nCD");
  EXPECT_EQ(importing::SplitCompressedNews("NEWS.NWS"), importing::NewsFileSplit::kWhole);
  EXPECT_EQ(FilesIn("UUCP/BATCH/"),
            (std::vector<std::string>{"BATCH03.D", "BATCH04.Z", "BATCH05.Z"}));
  EXPECT_EQ(ReadFile("UUCP/BATCH/BATCH05.Z"), "CD");
}

TEST_F(CompressedNewsTest, FileWithoutBatchLineIsInvalid) {
  const struct {
    const char* what;
    std::string file;
  } kCases[] = {
      {"an empty file", ""},
      {"a plain news batch", Rnews("From: a@b\n\nbody\n")},
      {"the batch line beyond the first 2048 bytes", std::string(3000, 'x') + "#! cunbatch\nAB"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    WriteFile("UUCP/IN/NEWS.NWS", c.file);
    EXPECT_EQ(importing::SplitCompressedNews("NEWS.NWS"), importing::NewsFileSplit::kInvalid);
    EXPECT_EQ(ReadFile("UUCP/IN/NEWS.NWS"), c.file);
    EXPECT_TRUE(FilesIn("UUCP/BATCH/").empty());
    EXPECT_TRUE(LogTexts().empty());
    EXPECT_FALSE(support::AbortCheckHeld());
  }
}

// A part that could not be made once sent the parts before it on and set the news file
// aside, so a file error lost the rest of the news for good.
TEST_F(CompressedNewsTest, PartThatCannotBeMadeKeepsTheFileForTheNextRun) {
  MakeDir("UUCP/BATCH/BATCH02.Z");  // a directory where the second part should go
  WriteFile("UUCP/IN/NEWS.NWS", "#! cunbatch\nAB#! cunbatch\nCD");
  EXPECT_EQ(importing::SplitCompressedNews("NEWS.NWS"), importing::NewsFileSplit::kLeft);
  EXPECT_EQ(FilesIn("UUCP/BATCH/"), std::vector<std::string>{}) << "no part goes on";
  EXPECT_TRUE(Exists("UUCP/IN/NEWS.NWS"));
  EXPECT_FALSE(support::AbortCheckHeld());
}

}  // namespace
}  // namespace vorkel::test
