// Reading article files line by line through the block buffer, and the read-ahead copy.
#include "gateway/import/article_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/support/status.h"
#include "support/gateway_test.h"

namespace vorkel::test {
namespace {

using importing::ArticleReader;
using importing::kArticleBlockSize;
using importing::LineCursor;

// Writes small files and reads them back through ArticleReader, checking the lines, the buffer
// size, copied cursors and the open status. LinesOf carries the line-end cases: it writes the
// bytes, opens the file, collects lines until ReadLine returns false and then expects the reader
// to be exhausted and closed. The other tests drive the reader themselves, because they look at
// its cursor between two reads or at a failed Open.
class ArticleReaderTest : public GatewayTest {
 protected:
  /// Writes bytes as a file and reads all its lines.
  std::vector<std::string> LinesOf(const std::string& bytes) {
    WriteFile("A.D", bytes);
    ArticleReader reader;
    EXPECT_EQ(reader.Open(Path("A.D")), 0);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.ReadLine(line)) lines.emplace_back(line);
    EXPECT_TRUE(reader.Exhausted());
    EXPECT_FALSE(reader.IsOpen()) << "the file is closed once read to its end";
    return lines;
  }
};

TEST_F(ArticleReaderTest, LineEnds) {
  // One byte short of a block: a CR or an end-of-file mark placed after it takes the block's last
  // byte, and what follows starts the next block.
  const std::string block(kArticleBlockSize - 1, 'b');
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  } kCases[] = {
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"LF alone", "one\ntwo\n", {"one", "two"}},
      {"a CR ahead of a later LF ends a line", "one\rtwo\n", {"one", "two"}},
      {"CR CR LF is a line end and an empty line", "one\r\r\ntwo\n", {"one", "", "two"}},
      {"empty lines", "\r\n\r\nx\r\n", {"", "", "x"}},
      // Decided: a last stretch without a line end is the last line, nothing is dropped.
      {"a last line without its end", "one\r\nlast", {"one", "last"}},
      {"a file ending in CR alone", "one\r\nlast\r", {"one", "last"}},
      {"CR line ends throughout", "one\rtwo\rthree", {"one", "two", "three"}},
      {"end-of-file marks are dropped", "o\x1ane\r\n\x1a\x1a", {"one"}},
      {"an empty file", "", {}},
      // The block ends between CR and LF: that is one line end, not an extra empty line.
      {"CR LF split by the block boundary", block + "\r\nnext\r\n", {block, "next"}},
      {"a mark at the block boundary", block + "\x1a" + "c\r\n", {block + "c"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LinesOf(c.bytes), c.lines);
  }
}

TEST_F(ArticleReaderTest, AMegabyteLineIsReadWhole) {
  // 1,048,576 characters, which with the "Subject: " ahead of them must come back as one line,
  // neither cut nor split.
  const std::string big(1 << 20, 'z');
  EXPECT_EQ(LinesOf("Subject: " + big + "\r\nend\r\n"),
            (std::vector<std::string>{"Subject: " + big, "end"}));
}

TEST_F(ArticleReaderTest, MemoryStaysWithinALineAndABlock) {
  std::string bytes;
  for (int n = 0; n < 25'000; ++n) bytes += "a line of text that is forty bytes long\r\n";
  WriteFile("A.D", bytes);
  ArticleReader reader;
  ASSERT_EQ(reader.Open(Path("A.D")), 0);
  std::string_view line;
  std::size_t lines = 0;
  std::size_t largest = 0;
  while (reader.ReadLine(line)) {
    ++lines;
    // Measured after each line, so a buffer that grows in the middle of the file and shrinks again
    // is caught too.
    largest = std::max(largest, reader.Cursor().BufferedBytes());
  }
  EXPECT_EQ(lines, 25'000u);
  // The file is about a megabyte, so keeping all of it buffered would go past four blocks.
  EXPECT_LE(largest, 4 * kArticleBlockSize) << "the buffer must not grow with the file";
}

TEST_F(ArticleReaderTest, ReadAheadCopyLeavesTheReaderWhereItWas) {
  std::string bytes;
  for (int n = 0; n < 1000; ++n) bytes += "line " + std::to_string(n) + "\r\n";
  WriteFile("A.D", bytes);
  ArticleReader reader;
  ASSERT_EQ(reader.Open(Path("A.D")), 0);
  std::string_view line;
  ASSERT_TRUE(reader.ReadLine(line));

  // The copy has its own position: reading it to the end must not use up lines of the reader. One
  // of the 1000 lines is already read, which leaves 999 for it.
  LineCursor ahead = reader.Cursor();
  int counted = 0;
  while (ahead.NextLine(line)) ++counted;
  EXPECT_EQ(counted, 999);

  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "line 1");
  int rest = 1;
  while (reader.ReadLine(line)) ++rest;
  EXPECT_EQ(rest, 999);
  // The ReadLine that returned false must leave the view as it was, still naming the last line
  // after the end was reached.
  EXPECT_EQ(line, "line 999");
}

TEST_F(ArticleReaderTest, AMissingFileReportsItsStatus) {
  ArticleReader reader;
  EXPECT_EQ(reader.Open(Path("NONE.D")), 53);
  // The status is both returned and left in the shared Status, and a reader whose Open failed
  // gives no lines.
  EXPECT_EQ(support::Status.ErrorStatus, 53);
  std::string_view line;
  EXPECT_FALSE(reader.ReadLine(line));
}

}  // namespace
}  // namespace vorkel::test
