// The progress record of a batch split: one fixed-length line rewritten in place.
#include "gateway/import/split_progress.h"

#include <fmt/format.h>

#include <charconv>
#include <string_view>

#include "common/support/file_ops.h"
#include "platform/platform.h"

namespace vorkel::importing {

namespace {

// Saves how far a batch split got and works out where to resume. Record overwrites one line from
// offset 0 through the file that Open keeps; after a stop, ReadSplitPoint parses it and
// ResumeOffset checks the named article file against its recorded length. The line keeps a fixed
// length for names of up to 12 characters, so no tail of an older record remains.
constexpr std::size_t kNameWidth = 12;

bool ReadNumber(std::string_view& text, std::int64_t& value) {
  const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The blank after the number is required, so a line cut off inside a number is refused.
  if (error != std::errc{} || value < 0 || rest == text.data() + text.size() || *rest != ' ')
    return false;
  text.remove_prefix(static_cast<std::size_t>(rest - text.data()) + 1);
  return true;
}

}  // namespace

std::string ProgressName(const std::string& batchName) {
  return support::ReplaceExtension(batchName, "POS");
}

bool ReadSplitPoint(const std::string& path, SplitPoint& point) {
  point = {};
  std::string data;
  if (!platform::Use().files->ExactNameExists(path) || support::ReadWholeFile(path, data) != 0)
    return false;
  std::string_view text = data;
  std::int64_t bad = 0;
  if (!ReadNumber(text, point.done) || !ReadNumber(text, point.pendingEnd) ||
      !ReadNumber(text, point.pendingLength) || !ReadNumber(text, bad)) {
    // Earlier fields may already be filled, so a failed read clears them all.
    point = {};
    return false;
  }
  point.bad = bad != 0;
  // The padding ends the name; when no article was pending, the first character is a blank and the
  // name stays empty.
  const std::size_t end = text.find_first_of(" \r\n");
  point.pendingName = std::string(text.substr(0, end));
  return true;
}

std::int64_t ResumeOffset(const SplitPoint& point, const std::string& articleDir) {
  if (point.pendingName.empty()) return point.done;
  const std::string path = articleDir + point.pendingName;
  if (!platform::Use().files->ExactNameExists(path)) return point.done;
  // With done 1000, pendingEnd 1800 and pendingLength 790, a file of 790 bytes resumes at 1800;
  // one of 300 bytes is deleted and the split resumes at 1000.
  if (support::FileLength(path) == point.pendingLength) return point.pendingEnd;
  support::DeleteFile(path);
  return point.done;
}

int SplitProgress::Open(const std::string& path) {
  return support::OpenFile(path, platform::OpenMode::kUpdate, file_);
}

int SplitProgress::Record(const SplitPoint& point) {
  if (!file_) return platform::status::kBadFileNumber;
  // Three 20-digit numbers, the flag, a 12-character name, four blanks and the line end make 79
  // bytes.
  const std::string line =
      fmt::format("{:020} {:020} {:020} {} {:<{}}\r\n", point.done, point.pendingEnd,
                  point.pendingLength, point.bad ? 1 : 0, point.pendingName, kNameWidth);
  const int status = file_->Seek(0);
  return status != 0 ? status : file_->Write(line.data(), line.size());
}

void SplitProgress::Close() {
  if (file_) file_->Close();
  file_.reset();
}

}  // namespace vorkel::importing
