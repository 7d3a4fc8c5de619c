// The "#! rnews" line counts exactly the article's bytes, so rnews cuts the batch right.
#include "gateway/export/rnews_batch.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "export_fixture.h"
#include "gateway/export/article_header_lines.h"

namespace vorkel::test {
namespace {

using exporting::RnewsEntry;

// Reads a batch as rnews does: a "#! rnews <count>" line, then exactly count bytes.  Returns
// the articles; a line that is not such a line, or a count past the end, fails the test.
std::vector<std::string> ReadAsRnews(const std::string& batch) {
  std::vector<std::string> articles;
  for (std::size_t pos = 0; pos < batch.size();) {
    const std::size_t end = batch.find('\n', pos);
    const std::string line = batch.substr(pos, end - pos);
    EXPECT_EQ(line.rfind("#! rnews ", 0), 0u) << "at byte " << pos << ": " << line;
    if (end == std::string::npos || line.rfind("#! rnews ", 0) != 0) break;
    std::size_t count = 0;
    const char* digits = line.data() + 9;
    auto [last, error] = std::from_chars(digits, line.data() + line.size(), count);
    EXPECT_TRUE(error == std::errc{} && last == line.data() + line.size()) << line;
    EXPECT_LE(end + 1 + count, batch.size()) << line;
    articles.push_back(batch.substr(end + 1, count));
    pos = end + 1 + count;
  }
  return articles;
}

using RnewsBatchTest = ExportTest;

TEST_F(RnewsBatchTest, TheCountIsTheArticlesTrueLength) {
  const struct {
    const char* what;
    std::string article;
    const char* line;
  } kCases[] = {
      {"LF", "Subject: a\n\none\ntwo\n", "#! rnews 20\n"},
      {"CR LF", "Subject: a\r\n\r\none\r\ntwo\r\n", "#! rnews 24\n"},
      {"empty", "", "#! rnews 0\n"},
      {"NUL and high bytes", std::string("a\0\xff\n", 4), "#! rnews 4\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RnewsEntry(c.article), c.line + c.article);
  }
}

// The literal "#! rnews 0" + a random number made rnews cut the batch at the wrong byte and
// lose every article after the first.
TEST_F(RnewsBatchTest, ABatchOfArticlesReadsBackArticleByArticle) {
  exporting::ArticleFields fields;
  fields.fullName = "Hans Meier";
  fields.internetName = "hans.meier";
  fields.subject = "Batch";
  fields.dateTime = "21 Dec 94  13:45:00";
  const std::string kTexts[] = {
      "short",
      "a body that looks like a batch line:\n#! rnews 5\nnot a new article",
      std::string(3000, 'x') + "\n" + std::string(160, 'y'),
      "",
  };
  std::vector<std::string> written;
  std::string batch;
  for (const std::string& text : kTexts) {
    fields.text = text;
    written.push_back(exporting::ArticleText(fields, "alt.test", "<" + text.substr(0, 3) + "@d>"));
    batch += RnewsEntry(written.back());
  }
  EXPECT_EQ(ReadAsRnews(batch), written);
  EXPECT_EQ(batch.find('\r'), std::string::npos);
}

}  // namespace
}  // namespace vorkel::test
