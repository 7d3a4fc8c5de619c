// Marking the articles' first lines of a news batch by its "#! rnews" counts.
#include "gateway/import/batch_lines.h"

namespace vorkel::importing {

// Pulls lines from a BatchReader and decides which "#!" lines begin an article, by the end offset
// worked out from the count of the article before. When that offset falls inside a line, Next
// hands out the head and keeps the tail in rest_ for the following call.
int BatchLines::Open(const std::string& path, std::int64_t from) {
  rest_ = {};
  countedEnd_ = -1;
  return reader_.Open(path, from);
}

bool BatchLines::Next(std::string_view& line, std::int64_t& start, bool& startsArticle,
                      bool& hasBad) {
  std::int64_t next = restNext_;
  if (!rest_.empty()) {
    line = rest_;
    start = restStart_;
    hasBad = restBad_;
    rest_ = {};
  } else {
    if (!reader_.NextLine(line, start, next, hasBad)) return false;
    const std::int64_t length = static_cast<std::int64_t>(line.size());
    if (countedEnd_ > start && countedEnd_ < start + length) {
      const auto head = static_cast<std::size_t>(countedEnd_ - start);
      // rest_ views the reader's buffer and stays valid because the following call returns it
      // without reading on. With start 100, 30 bytes and countedEnd_ 120, head is 20.
      rest_ = line.substr(head);
      restStart_ = countedEnd_;
      restNext_ = next;
      restBad_ = hasBad;
      line = line.substr(0, head);
      startsArticle = false;
      return true;
    }
  }
  // Both negative answers of CountedEnd lie below every offset, so after them the next "#!" line
  // starts an article.
  startsArticle = reader_.LineStarts() && start >= countedEnd_ && line.starts_with("#!");
  if (startsArticle) countedEnd_ = reader_.CountedEnd(RnewsCount(line), next);
  return true;
}

bool BatchEndsInsideAnArticle(const std::string& path) {
  BatchLines lines;
  if (lines.Open(path) != 0) return false;
  std::string_view line;
  std::int64_t start = 0;
  bool startsArticle = false;
  bool hasBad = false;
  while (lines.Next(line, start, startsArticle, hasBad)) {
  }
  const bool cut = lines.Status() == 0 && lines.PastTheEnd();
  lines.Close();
  return cut;
}

}  // namespace vorkel::importing
