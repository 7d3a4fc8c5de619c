#include "gateway/import/article_reader.h"

#include <algorithm>
#include <cstring>

#include "common/support/file_ops.h"
#include "common/support/run_state.h"

namespace vorkel::importing {

namespace {

constexpr char kEndOfFileMark = 26;

}  // namespace

LineCursor::LineCursor(platform::File* file, std::int64_t size)
    : file_(file), size_(size), fileDone_(file == nullptr || size <= 0) {
  pending_.reserve(2 * kArticleBlockSize);
}

void LineCursor::Detach() {
  file_ = nullptr;
  fileDone_ = true;
}

bool LineCursor::ReadBlock() {
  if (fileDone_) return false;
  // Drop the lines already taken; what stays is less than one line, so every byte is
  // moved at most once however long its line is.
  if (offset_ > 0) {
    pending_.erase(0, offset_);
    scanned_ -= offset_;
    offset_ = 0;
  }
  const std::size_t want =
      static_cast<std::size_t>(std::min<std::int64_t>(size_ - position_, kArticleBlockSize));
  const std::size_t oldSize = pending_.size();
  pending_.resize(oldSize + want);
  std::size_t got = 0;
  int status = file_->Seek(position_);
  if (status == 0) status = file_->Read(pending_.data() + oldSize, want, got);
  pending_.resize(oldSize + got);
  if (status != 0) {
    status_ = status;
    fileDone_ = true;
    return false;
  }
  position_ += static_cast<std::int64_t>(got);
  if (got == 0 || position_ >= size_) fileDone_ = true;
  const auto blockStart = pending_.begin() + static_cast<std::ptrdiff_t>(oldSize);
  pending_.erase(std::remove(blockStart, pending_.end(), kEndOfFileMark), pending_.end());
  return true;
}

std::size_t LineCursor::FindLineEnd() {
  for (;;) {
    const char* data = pending_.data();
    std::size_t i = scanned_;
    while (i < pending_.size() && data[i] != '\r' && data[i] != '\n') ++i;
    scanned_ = i;
    // A CR at the very end may be the first half of a CR LF that the next block holds.
    const bool crAtEnd = i + 1 == pending_.size() && data[i] == '\r';
    if (i < pending_.size() && !(crAtEnd && !fileDone_)) return i;
    if (!ReadBlock()) return scanned_ < pending_.size() ? scanned_ : std::string::npos;
  }
}

bool LineCursor::NextLine(std::string_view& line) {
  if (offset_ == pending_.size() && fileDone_) return false;
  std::size_t end = FindLineEnd();
  std::size_t next;
  if (end == std::string::npos) {
    if (offset_ == pending_.size()) return false;
    end = next = pending_.size();  // the last stretch of the data has no line end
  } else {
    const bool pair = pending_[end] == '\r' && end + 1 < pending_.size() && pending_[end + 1] == '\n';
    next = end + (pair ? 2 : 1);
  }
  line = std::string_view(pending_.data() + offset_, end - offset_);
  offset_ = next;
  scanned_ = next;
  return true;
}

int ArticleReader::Open(const std::string& path) {
  Close();
  cursor_ = {};
  status_ = support::OpenFile(path, platform::OpenMode::kRead, file_);
  support::Run.ErrorStatus = status_;
  if (status_ != 0) {
    file_.reset();
    return status_;
  }
  cursor_ = LineCursor(file_.get(), file_->Size());
  if (cursor_.FileDone()) Close();
  return status_;
}

void ArticleReader::Close() {
  cursor_.Detach();
  if (file_ == nullptr) return;
  file_->Close();
  file_.reset();
}

bool ArticleReader::ReadLine(std::string_view& line) {
  const bool got = cursor_.NextLine(line);
  if (cursor_.Status() != 0 && status_ == 0) {
    status_ = cursor_.Status();
    support::Run.ErrorStatus = status_;
  }
  if (cursor_.FileDone()) Close();
  return got;
}

}  // namespace vorkel::importing
