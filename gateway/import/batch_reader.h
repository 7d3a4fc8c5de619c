// Reading a received news batch line by line in large blocks, with its byte offsets.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace vorkel::importing {

/// The byte count of a "#! rnews <count>" line; -1 for any other line.
std::int64_t RnewsCount(std::string_view line);

/// CountedEnd's answer for a count that runs past the end of the batch (both ways measured).
inline constexpr std::int64_t kPastTheEnd = -2;

/// Lines end at CR LF, CR or LF (one line end each, also across block boundaries); a last
/// stretch without a line end is a line too.  A line longer than a megabyte comes in pieces
/// of a megabyte, so memory holds at most one block and one such piece.
class BatchReader {
 public:
  /// Opens path for reading, the lines starting at offset from (a line start); returns the
  /// status code (0 when open).
  int Open(const std::string& path, std::int64_t from = 0);
  /// The next line without its line end, valid until the next call; start is its offset in
  /// the file, next the offset after its line end; hasBad tells whether it holds one of the
  /// bad character codes 0, 1, 2.  False at the end of the data or after a read error.
  bool NextLine(std::string_view& line, std::int64_t& start, std::int64_t& next, bool& hasBad);
  /// The offset reached from offset `from` after `count` bytes of the text as it was with LF
  /// line ends (a CR LF pair of the file counts as one byte); -1 when the file ends first.
  /// Reads ahead without moving the line reading.
  std::int64_t OffsetAfterLfBytes(std::int64_t from, std::int64_t count);
  /// Where the article whose text starts at bodyStart ends by its count (RnewsCount; -1: none)
  /// when the count lands on "#!" (also one not at a line start: an article whose last line
  /// has no line end) or on the end of the batch; kPastTheEnd when the batch ends before
  /// the count does; -1 otherwise.  Counts are made on the text with LF line ends, so a
  /// batch that came with CR LF is measured both ways.
  std::int64_t CountedEnd(std::int64_t count, std::int64_t bodyStart);
  /// False when the line NextLine gave last is a further piece of a longer line.
  bool LineStarts() const { return lineStarts_; }
  std::int64_t Size() const { return size_; }
  /// 0, or the code of the read error that ended the data early.
  int Status() const { return status_; }
  void Close();

 private:
  bool Fill();
  bool BytesAt(std::int64_t offset, char* bytes, std::size_t count);
  bool CommandAt(std::int64_t offset);

  std::unique_ptr<platform::File> file_;
  std::string buffer_;
  std::size_t pos_ = 0;           // next unread byte of buffer_
  std::size_t scanned_ = 0;       // bytes from pos_ on already searched for a line end
  bool scannedBad_ = false;       // a bad character among them
  std::int64_t bufferStart_ = 0;  // file offset of buffer_[0]
  std::int64_t size_ = 0;
  bool atEnd_ = false;
  int status_ = 0;
  bool lineStarts_ = true;
  bool cutBefore_ = false;  // the line given last was cut: the next piece continues it
};

}  // namespace vorkel::importing
