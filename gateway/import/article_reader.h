// Line reading of article files: blocks through a pending buffer, and a read-ahead copy.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace vorkel::importing {

inline constexpr std::size_t kArticleBlockSize = 4096;

/// An open file and where its own position stands, shared by the cursors reading it, so
/// that a block read in sequence needs no seek.
struct SharedFile {
  std::unique_ptr<platform::File> file;
  std::int64_t position = 0;
};

/// Changes the lines a cursor hands out (the body's charset conversion).
class LineFilter {
 public:
  virtual ~LineFilter() = default;
  /// line as the reader should hand it out: line itself, or a text built in scratch.
  virtual std::string_view Filter(std::string_view line, std::string& scratch) = 0;
};

/// A read position in an article file with its own pending buffer.  A copy is an
/// independent read-ahead over the same open file: each block is read at the cursor's own
/// position, so neither disturbs the other.  The file must outlive every cursor on it.
class LineCursor {
 public:
  LineCursor() = default;
  LineCursor(SharedFile* file, std::int64_t size);

  /// Takes the next line into line (valid until the next call on this cursor).  CR, LF and
  /// CR LF end a line; at the end of the data a last stretch without a line end is a line
  /// too.  Every character 26 is dropped as blocks are read.  False when no data is left.
  /// A read error ends the data; Status() then holds its code.
  bool NextLine(std::string_view& line);

  /// No data left: the pending buffer is empty and the file was read to its end.
  bool Exhausted() const { return fileDone_ && offset_ == pending_.size(); }
  /// The file has been read to its end (its last block is in the pending buffer).
  bool FileDone() const { return fileDone_; }
  /// 0, or the status of the read that failed.
  int Status() const { return status_; }
  /// Bytes the pending buffer holds on to.
  std::size_t BufferedBytes() const { return pending_.capacity(); }
  /// The file is going away: no further block is read (the pending text stays readable).
  void Detach();
  /// Each line from now on passes through filter (nullptr: none); it must outlive the cursor
  /// and its copies.
  void SetFilter(LineFilter* filter) { filter_ = filter; }

 private:
  /// Appends the next block; false when the file is done.
  bool ReadBlock();
  /// Drops the text already taken from the front of the buffer.
  void Compact();
  /// Index of the first CR or LF at or after scanned_, or npos; may read blocks.
  std::size_t FindLineEnd();
  /// Index of the first LF at or after from in the pending text, or its size.
  std::size_t NextLf(std::size_t from);

  SharedFile* file_ = nullptr;
  std::int64_t position_ = 0;
  std::int64_t size_ = 0;
  bool fileDone_ = true;
  int status_ = 0;
  std::string pending_;
  std::size_t offset_ = 0;   // start of the text not yet taken
  std::size_t scanned_ = 0;  // pending_[offset_, scanned_) holds no CR or LF
  // The LF search remembers its answer, so each byte is searched for LF once.
  std::size_t lfAt_ = std::string::npos;  // the LF found last, or none
  std::size_t lfSearched_ = 0;            // searched up to here (just past lfAt_ when found)
  LineFilter* filter_ = nullptr;
  std::string filtered_;  // the filter's text of the last line
};

/// The open article file and the cursor that reads it.
class ArticleReader {
 public:
  /// Opens path for reading (ErrorStatus holds the status).  Returns the status.
  int Open(const std::string& path);
  /// Reads text from now on instead of the file (closed; the pending text is dropped).
  void UseText(std::string text);
  /// Each line from now on passes through filter, as LineCursor::SetFilter.
  void SetFilter(LineFilter* filter) { cursor_.SetFilter(filter); }
  /// Closes the file; the pending text stays readable.
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

  /// The next line, as LineCursor::NextLine; closes the file once it is read to its end.
  /// A read error sets ErrorStatus.
  bool ReadLine(std::string_view& line);

  const LineCursor& Cursor() const { return cursor_; }
  /// The length the file had when it was opened (0 when it did not open).
  std::int64_t Size() const { return size_; }
  bool Exhausted() const { return cursor_.Exhausted(); }
  bool FileDone() const { return cursor_.FileDone(); }
  /// 0, or the status of a failed open or read.
  int Status() const { return status_; }

 private:
  std::unique_ptr<SharedFile> file_;  // on the heap: cursors point at it across moves
  LineCursor cursor_;
  std::int64_t size_ = 0;
  int status_ = 0;
};

}  // namespace vorkel::importing
