// Reading a news batch in large blocks, line by line, with each line's byte offsets.
#include "gateway/import/batch_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "common/support/file_ops.h"

namespace vorkel::importing {

namespace {

// Cuts a batch into lines from one growing buffer, and measures where an article's count ends by
// looking ahead in the same file. NextLine searches from pos_ and calls Fill when the buffer holds
// no complete line. The look-ahead moves the file position that Fill relies on, so BytesAt and
// OffsetAfterLfBytes seek back to the buffer's end before they return.
constexpr std::size_t kBlockSize = 64 * 1024;
constexpr std::size_t kLongestLine = 1024 * 1024;

enum : unsigned char { kPlain = 0, kLineEnd = 1, kBad = 2 };

// One table lookup per byte finds line ends and bad characters in the same pass.
constexpr std::array<unsigned char, 256> kByteClass = [] {
  std::array<unsigned char, 256> table{};
  table[0] = table[1] = table[2] = kBad;
  table['\r'] = table['\n'] = kLineEnd;
  return table;
}();

/// The first byte from i on (before end) that is a line end, noting bad characters on the way;
/// end when there is none.  Eight bytes at a time pass when none of them is below 14.
std::size_t FindLineEnd(const char* data, std::size_t i, std::size_t end, bool& bad) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  for (;;) {
    while (i + 8 <= end) {
      std::uint64_t word = 0;
      std::memcpy(&word, data + i, 8);
      // The subtraction sets a byte's high bit when it is below 14, and ~word rules out bytes of
      // 128 and up. A tab (9) stops the quick loop too; the table then passes it and the quick
      // loop resumes.
      if (((word - kOnes * 14) & ~word & kHighBits) != 0) break;  // a byte below 14 in it
      i += 8;
    }
    const std::size_t stop = std::min(end, i + 8);
    for (; i < stop; ++i) {
      const unsigned char kind = kByteClass[static_cast<unsigned char>(data[i])];
      if (kind == kLineEnd) return i;
      if (kind == kBad) bad = true;
    }
    if (i == end) return end;
  }
}

}  // namespace

std::int64_t RnewsCount(std::string_view line) {
  constexpr std::string_view kRnews = "#! rnews";
  if (!line.starts_with(kRnews)) return -1;
  line.remove_prefix(kRnews.size());
  const std::size_t digits = line.find_first_not_of(" \t");
  // A blank must separate the word from the number: "#! rnews 120" gives 120, "#! rnews120" gives
  // -1.
  if (digits == 0 || digits == std::string_view::npos) return -1;
  line.remove_prefix(digits);
  std::int64_t count = -1;
  const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), count);
  // from_chars accepts a minus sign and reports overflow as an error; both end as -1.
  if (error != std::errc{} || count < 0) return -1;
  const std::string_view tail(rest, line.data() + line.size() - rest);
  return tail.find_first_not_of(" \t") == std::string_view::npos ? count : -1;
}

int BatchReader::Open(const std::string& path, std::int64_t from) {
  Close();
  status_ = support::OpenFile(path, platform::OpenMode::kRead, file_);
  if (status_ == 0 && from > 0) status_ = file_->Seek(from);
  if (status_ != 0) {
    file_.reset();
    atEnd_ = true;
    return status_;
  }
  size_ = file_->Size();
  bufferStart_ = from;
  return 0;
}

void BatchReader::Close() {
  if (file_) file_->Close();
  file_.reset();
  buffer_.clear();
  pos_ = scanned_ = 0;
  scannedBad_ = false;
  bufferStart_ = size_ = 0;
  atEnd_ = false;
  lineStarts_ = true;
  cutBefore_ = false;
  status_ = 0;
}

bool BatchReader::Fill() {
  if (atEnd_) return false;
  // Moves the unread text to the front, which invalidates the view of the line given last.
  // scanned_ counts from pos_, so it stays right.
  buffer_.erase(0, pos_);
  bufferStart_ += static_cast<std::int64_t>(pos_);
  pos_ = 0;
  const std::size_t kept = buffer_.size();
  buffer_.resize(kept + kBlockSize);
  std::size_t got = 0;
  status_ = file_->Read(buffer_.data() + kept, kBlockSize, got);
  buffer_.resize(kept + got);
  if (status_ != 0 || got == 0) atEnd_ = true;
  return got > 0;
}

bool BatchReader::NextLine(std::string_view& line, std::int64_t& start, std::int64_t& next,
                           bool& hasBad) {
  for (;;) {
    const char* data = buffer_.data();
    const std::size_t end = buffer_.size();
    bool bad = scannedBad_;
    std::size_t i = FindLineEnd(data, pos_ + scanned_, end, bad);
    scanned_ = i - pos_;
    scannedBad_ = bad;
    std::size_t endLength = 0;
    bool cut = false;
    if (i < end) {
      endLength = 1;
      if (data[i] == '\r') {
        // Taking the CR alone here would turn an LF at the start of the next block into an extra
        // empty line. The retry resumes at this CR, since scanned_ stops just before it.
        if (i + 1 == end && !atEnd_) {  // a CR LF pair may straddle the blocks
          Fill();
          continue;
        }
        if (i + 1 < end && data[i + 1] == '\n') endLength = 2;
      }
    } else if (!atEnd_ && end - pos_ < kLongestLine) {
      // The result can be ignored: at the end or on an error Fill sets atEnd_, and the next pass
      // takes a later branch.
      Fill();
      continue;
    } else if (!atEnd_) {
      i = pos_ + kLongestLine;  // memory holds no more of one line
      cut = true;
    } else if (pos_ == end || status_ != 0) {
      return false;
    }
    line = std::string_view(data + pos_, i - pos_);
    hasBad = bad;
    start = bufferStart_ + static_cast<std::int64_t>(pos_);
    pos_ = i + endLength;
    next = bufferStart_ + static_cast<std::int64_t>(pos_);
    scanned_ = 0;
    scannedBad_ = false;
    // Must come before cutBefore_ is overwritten, as it describes the line before this one.
    lineStarts_ = !cutBefore_;
    cutBefore_ = cut;
    return true;
  }
}

bool BatchReader::BytesAt(std::int64_t offset, char* bytes, std::size_t count) {
  const std::int64_t bufferEnd = bufferStart_ + static_cast<std::int64_t>(buffer_.size());
  if (offset >= bufferStart_ && offset + static_cast<std::int64_t>(count) <= bufferEnd) {
    std::memcpy(bytes, buffer_.data() + (offset - bufferStart_), count);
    return true;
  }
  // Beyond the block in memory: look there and come back to where the reading stands.
  std::size_t got = 0;
  const bool read = file_->Seek(offset) == 0 && file_->Read(bytes, count, got) == 0 && got == count;
  // The seek stands first in the condition so that it also runs after a failed read; otherwise the
  // next Fill would append bytes from the wrong place.
  return file_->Seek(bufferEnd) == 0 && read;
}

std::int64_t BatchReader::OffsetAfterLfBytes(std::int64_t from, std::int64_t count) {
  if (!file_) return -1;
  const std::int64_t bufferEnd = bufferStart_ + static_cast<std::int64_t>(buffer_.size());
  std::string chunk(kBlockSize + 1, '\0');  // one byte more: a CR LF pair may straddle
  std::int64_t offset = from;
  std::int64_t found = -1;
  while (count > 0 && offset < size_ && file_->Seek(offset) == 0) {
    std::size_t got = 0;
    if (file_->Read(chunk.data(), chunk.size(), got) != 0 || got == 0) break;
    // Unless the chunk reaches the file's end, its last byte is only looked at, to tell whether a
    // CR before it belongs to a pair, and is read again with the next chunk.
    const std::size_t usable = offset + static_cast<std::int64_t>(got) == size_ ? got : got - 1;
    std::size_t i = 0;
    for (; i < usable && count > 0; ++i) {
      // The CR of a pair is passed without counting. In "ab", CR LF, "cd", a count of 3 ends 4
      // bytes on, just after the LF.
      if (!(chunk[i] == '\r' && i + 1 < got && chunk[i + 1] == '\n')) --count;
    }
    offset += static_cast<std::int64_t>(i);
  }
  if (count == 0) found = offset;
  file_->Seek(bufferEnd);
  return found;
}

std::int64_t BatchReader::CountedEnd(std::int64_t count, std::int64_t bodyStart) {
  if (count < 0) return -1;
  // The count is tried as plain file bytes first. Comparing it with the remaining length keeps a
  // huge count from overflowing the addition.
  if (count <= size_ - bodyStart && CommandAt(bodyStart + count)) return bodyStart + count;
  const std::int64_t lfEnd = OffsetAfterLfBytes(bodyStart, count);
  if (lfEnd >= 0 && CommandAt(lfEnd)) return lfEnd;
  return lfEnd >= 0 ? -1 : kPastTheEnd;  // the LF measure reaches furthest
}

bool BatchReader::CommandAt(std::int64_t offset) {
  if (!file_ || offset <= 0) return false;
  // An article that ends exactly with the batch has no "#!" after it, so the file's end counts as
  // a landing.
  if (offset == size_) return true;
  char bytes[2];
  return offset + 2 <= size_ && BytesAt(offset, bytes, 2) && bytes[0] == '#' && bytes[1] == '!';
}

}  // namespace vorkel::importing
