// The lines of a news batch with each article's first line marked, by the "#! rnews" counts.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gateway/import/batch_reader.h"

namespace vorkel::importing {

/// An article starts at a line beginning with "#!" that is not inside the counted text of
/// the article before it.  A count counts where it lands on "#!" or on the end of the batch
/// (BatchReader::CountedEnd); where it lands on "#!" inside a line (the article's last line
/// had no line end), that line comes as two: the article's last line, then the "#!" line.
/// A piece of a line too long for memory (BatchReader) never starts an article.
class BatchLines {
 public:
  /// Opens path, the lines starting at offset from (the start of an article or the batch).
  int Open(const std::string& path, std::int64_t from = 0);
  /// The next line (valid until the next call) and its offset; startsArticle for a "#!" line
  /// that begins an article; hasBad when it holds one of the codes 0, 1, 2.  False at the
  /// end of the data or after a read error (Status).
  bool Next(std::string_view& line, std::int64_t& start, bool& startsArticle, bool& hasBad);
  /// The count of the article begun last runs past the end of the batch: when that article
  /// is the last one, the batch was cut short inside it.
  bool PastTheEnd() const { return countedEnd_ == kPastTheEnd; }
  std::int64_t Size() const { return reader_.Size(); }
  int Status() const { return reader_.Status(); }
  void Close() { reader_.Close(); }

 private:
  BatchReader reader_;
  std::string_view rest_;  // the "#!" part of a line cut at a counted end
  std::int64_t restStart_ = 0;
  std::int64_t restNext_ = 0;
  bool restBad_ = false;
  std::int64_t countedEnd_ = -1;
};

/// True when the batch at path ends inside an article (its count runs past the end).
bool BatchEndsInsideAnArticle(const std::string& path);

}  // namespace vorkel::importing
