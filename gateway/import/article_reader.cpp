// Reading article files line by line without shifting the buffer for every line.
#include "gateway/import/article_reader.h"

#include <algorithm>
#include <cstring>

#include "common/support/file_ops.h"
#include "common/support/status.h"
#include "platform/dos_status.h"

namespace vorkel::importing {

namespace {

// Hands out an article's lines as views into a block buffer, from a file on disk or from decoded
// text posing as a file. ArticleReader owns the open file and the status, while LineCursor holds
// the buffer and its positions and refills it through ReadBlock when FindLineEnd runs out of data.
// The file is closed as soon as its last block is in, and the lines still buffered come out
// afterwards. A line must be used or copied before the next read, which may move the buffer.
constexpr char kEndOfFileMark = 26;
constexpr auto npos = std::string::npos;

/// A text read as if it were a file: the decoded body of an article.
class TextFile : public platform::File {
 public:
  explicit TextFile(std::string text) : text_(std::move(text)) {}
  int Read(void* buffer, std::size_t size, std::size_t& got) override {
    got = std::min(size, text_.size() - position_);
    std::memcpy(buffer, text_.data() + position_, got);
    position_ += got;
    return 0;
  }
  int Write(const void*, std::size_t) override { return platform::status::kPathFileAccess; }
  int Seek(std::int64_t offset) override {
    // Kept between 0 and the text's length, so that the subtraction in Read cannot wrap round.
    position_ = std::min(text_.size(), static_cast<std::size_t>(std::max<std::int64_t>(offset, 0)));
    return 0;
  }
  std::int64_t Size() override { return static_cast<std::int64_t>(text_.size()); }
  int Close() override { return 0; }

 private:
  std::string text_;
  std::size_t position_ = 0;
};

}  // namespace

LineCursor::LineCursor(SharedFile* file, std::int64_t size)
    : file_(file), size_(size), fileDone_(file == nullptr || size <= 0) {
  pending_.reserve(2 * kArticleBlockSize);
}

// The buffer and its positions stay, so lines already read in can still be taken after the file is
// closed.
void LineCursor::Detach() {
  file_ = nullptr;
  fileDone_ = true;
}

void LineCursor::Compact() {
  // What stays is less than one line, so every byte is moved at most once however long
  // its line is.
  pending_.erase(0, offset_);
  scanned_ -= offset_;
  // The LF search had not gone past the bytes just dropped, so nothing it found still applies.
  if (lfSearched_ <= offset_) {
    lfSearched_ = 0;
    lfAt_ = npos;
  } else {
    lfSearched_ -= offset_;
    if (lfAt_ != npos) lfAt_ -= offset_;
  }
  offset_ = 0;
}

bool LineCursor::ReadBlock() {
  if (fileDone_) return false;
  if (offset_ > 0) Compact();
  const std::size_t want =
      static_cast<std::size_t>(std::min<std::int64_t>(size_ - position_, kArticleBlockSize));
  const std::size_t oldSize = pending_.size();
  pending_.resize(oldSize + want);
  std::size_t got = 0;
  // The seek is left out only when the shared file already stands where this cursor stopped.
  int status = file_->position == position_ ? 0 : file_->file->Seek(position_);
  if (status == 0) status = file_->file->Read(pending_.data() + oldSize, want, got);
  pending_.resize(oldSize + got);
  if (status != 0) {
    status_ = status;
    fileDone_ = true;
    return false;
  }
  // Counts the bytes as read, before the marks are taken out, so the next block starts at the
  // right place in the file.
  position_ += static_cast<std::int64_t>(got);
  file_->position = position_;
  if (got == 0 || position_ >= size_) fileDone_ = true;
  // Most blocks hold no mark: memchr tells so faster than the removal's own search.
  if (std::memchr(pending_.data() + oldSize, kEndOfFileMark, got) != nullptr) {
    const auto blockStart = pending_.begin() + static_cast<std::ptrdiff_t>(oldSize);
    pending_.erase(std::remove(blockStart, pending_.end(), kEndOfFileMark), pending_.end());
  }
  return true;
}

// Remembers the LF found, or how far none was found, so that a text whose lines end in CR alone is
// not searched to the buffer's end again for every line. Returns the buffer's size when there is
// no LF.
std::size_t LineCursor::NextLf(std::size_t from) {
  if (lfAt_ != npos && lfAt_ >= from) return lfAt_;
  const std::size_t start = std::max(from, lfSearched_);
  const void* found = std::memchr(pending_.data() + start, '\n', pending_.size() - start);
  if (found == nullptr) {
    lfAt_ = npos;
    lfSearched_ = pending_.size();
    return pending_.size();
  }
  lfAt_ = static_cast<std::size_t>(static_cast<const char*>(found) - pending_.data());
  lfSearched_ = lfAt_ + 1;
  return lfAt_;
}

std::size_t LineCursor::FindLineEnd() {
  for (;;) {
    const std::size_t lf = NextLf(scanned_);
    const void* cr = std::memchr(pending_.data() + scanned_, '\r', lf - scanned_);
    const std::size_t end =
        cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - pending_.data())
                      : lf;
    scanned_ = end;
    // A CR at the very end may be the first half of a CR LF that the next block holds.
    const bool crAtEnd = cr != nullptr && end + 1 == pending_.size();
    // With "ab" and a CR at the end of the buffer, the CR is at 2 and the size is 3, so another
    // block is read first; otherwise an LF opening that block would give an extra empty line.
    if (end < pending_.size() && !(crAtEnd && !fileDone_)) return end;
    if (!ReadBlock()) return scanned_ < pending_.size() ? scanned_ : npos;
  }
}

bool LineCursor::NextLine(std::string_view& line) {
  if (offset_ == pending_.size() && fileDone_) return false;
  std::size_t end = FindLineEnd();
  std::size_t next;
  if (end == npos) {
    if (offset_ == pending_.size()) return false;
    end = next = pending_.size();  // the last stretch of the data has no line end
  } else {
    const bool pair =
        pending_[end] == '\r' && end + 1 < pending_.size() && pending_[end + 1] == '\n';
    next = end + (pair ? 2 : 1);
  }
  line = std::string_view(pending_.data() + offset_, end - offset_);
  offset_ = next;
  scanned_ = next;
  if (filter_ != nullptr) line = filter_->Filter(line, filtered_);
  return true;
}

int ArticleReader::Open(const std::string& path) {
  Close();
  cursor_ = {};
  size_ = 0;
  auto opened = std::make_unique<SharedFile>();
  status_ = support::OpenFile(path, platform::OpenMode::kRead, opened->file);
  support::Status.ErrorStatus = status_;
  if (status_ != 0) return status_;
  file_ = std::move(opened);
  size_ = file_->file->Size();
  cursor_ = LineCursor(file_.get(), size_);
  if (cursor_.FileDone()) Close();
  return status_;
}

void ArticleReader::UseText(std::string text) {
  Close();
  file_ = std::make_unique<SharedFile>();
  file_->file = std::make_unique<TextFile>(std::move(text));
  size_ = file_->file->Size();
  cursor_ = LineCursor(file_.get(), size_);
  if (cursor_.FileDone()) Close();
}

void ArticleReader::Close() {
  cursor_.Detach();
  if (file_ == nullptr) return;
  file_->file->Close();
  file_.reset();
}

bool ArticleReader::ReadLine(std::string_view& line) {
  const bool got = cursor_.NextLine(line);
  // After a failed read the buffered rest still comes out as a line, so a true result alone does
  // not mean success and the caller has to look at Status too.
  if (cursor_.Status() != 0 && status_ == 0) {
    status_ = cursor_.Status();
    support::Status.ErrorStatus = status_;
  }
  if (cursor_.FileDone()) Close();
  return got;
}

}  // namespace vorkel::importing
