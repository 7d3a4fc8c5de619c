// Cutting compressed news at its batch lines into parts for the decompressor.
#include "gateway/import/compressed_news.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "common/support/abort_check.h"
#include "common/support/console.h"
#include "common/support/directory_scan.h"
#include "common/support/file_ops.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/shared/status_lines.h"
#include "platform/platform.h"

namespace vorkel::importing {

using support::Cfg;

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr std::size_t kTestedBytes = 2048;  // where the batch line must show
constexpr std::size_t kMarkerLength = 11;   // "#! cunbatch", "#! gunbatch"
constexpr std::size_t kLongestMarkerLine = kMarkerLength + 2;
constexpr const char* kPartTemp = "ZTM";  // a part being written
constexpr const char* kCutRecord = "NEWSCUT.REC";

/// Length of the batch line starting at data[at] with its LF or CR LF; 0 when there is none
/// there (or its end is not in data yet).
std::size_t MarkerLineAt(std::string_view data, std::size_t at) {
  const std::string_view rest = data.substr(std::min(at, data.size()));
  if (!rest.starts_with("#! cunbatch") && !rest.starts_with("#! gunbatch")) return 0;
  if (rest.size() > kMarkerLength && rest[kMarkerLength] == '\n') return kMarkerLength + 1;
  if (rest.size() > kMarkerLength + 1 && rest[kMarkerLength] == '\r' &&
      rest[kMarkerLength + 1] == '\n') {
    return kMarkerLength + 2;
  }
  return 0;
}

/// The first whole batch line at or after from (its length in length), or npos.
std::size_t FindMarkerLine(std::string_view data, std::size_t from, std::size_t& length) {
  for (std::size_t at = data.find("#! ", from); at != std::string_view::npos;
       at = data.find("#! ", at + 1)) {
    length = MarkerLineAt(data, at);
    if (length != 0) return at;
  }
  return std::string_view::npos;
}

// The stamp line of a cut record as PlaceParts writes it.
std::string StampText(const platform::FileStamp& stamp) {
  return fmt::format("{} {} {} {} {}", stamp.device, stamp.inode, stamp.size, stamp.modifiedSeconds,
                     stamp.modifiedNanoseconds);
}

class CompressedSplit {
 public:
  explicit CompressedSplit(const std::string& name) : name_(name) {}
  NewsFileSplit Split();

 private:
  bool ReadBlock(std::string& pending);
  bool OpenPart();
  bool WritePart(std::string_view data);
  bool ClosePart();

  bool PlaceParts(bool whole);
  void DiscardParts();

  std::string name_;
  std::unique_ptr<platform::File> input_;
  std::unique_ptr<platform::File> part_;
  std::string partPath_;            // the part being written, under its temporary name
  std::vector<std::string> parts_;  // the parts written, by their names
  platform::FileStamp stamp_;
  bool atEnd_ = false;
  int readStatus_ = 0;
};

NewsFileSplit CompressedSplit::Split() {
  const std::string path = Cfg.InternetInDir + name_;
  const int status = support::OpenFile(path, platform::OpenMode::kRead, input_);
  if (status != 0) {
    shared::ReportFileError(path, status);
    return NewsFileSplit::kLeft;
  }
  std::string pending;
  ReadBlock(pending);
  const std::string_view tested(pending.data(), std::min(pending.size(), kTestedBytes));
  const bool valid = tested.find("#! cunbatch") != std::string_view::npos ||
                     tested.find("#! gunbatch") != std::string_view::npos;
  if (readStatus_ != 0 || !valid) {
    input_->Close();
    // Unread is not invalid: the file waits for the next run.
    if (readStatus_ != 0) shared::ReportFileError(path, readStatus_);
    return readStatus_ != 0 ? NewsFileSplit::kLeft : NewsFileSplit::kInvalid;
  }
  std::size_t pos = MarkerLineAt(pending, 0);
  bool written = OpenPart();
  while (written) {
    std::size_t length = 0;
    const std::size_t marker = FindMarkerLine(pending, pos, length);
    if (marker != std::string_view::npos) {
      written = WritePart(std::string_view(pending).substr(pos, marker - pos)) && ClosePart() &&
                OpenPart();
      pos = marker + length;
    } else if (atEnd_) {
      written = WritePart(std::string_view(pending).substr(pos)) && ClosePart();
      break;
    } else {
      // Keep back what could be the start of a batch line cut by the block end.
      const std::size_t safe =
          std::max(pos, pending.size() - std::min(pending.size(), kLongestMarkerLine - 1));
      written = WritePart(std::string_view(pending).substr(pos, safe - pos));
      pending.erase(0, safe);
      pos = 0;
      ReadBlock(pending);
    }
  }
  input_->Stamp(stamp_);
  input_->Close();
  if (readStatus_ != 0) shared::ReportFileError(path, readStatus_);
  if (!written || readStatus_ != 0) {
    // A file error, not bad content: nothing of this cut goes on, and the next run cuts the
    // file again from its start.
    DiscardParts();
    return NewsFileSplit::kLeft;
  }
  return PlaceParts(true) ? NewsFileSplit::kWhole : NewsFileSplit::kPartly;
}

void CompressedSplit::DiscardParts() {
  for (const std::string& part : parts_) {
    support::DeleteFile(Cfg.InternetBatchDir + support::ReplaceExtension(part, kPartTemp));
  }
  parts_.clear();
}

// The parts are written under temporary names: a cut stopped halfway leaves none that a
// next run would take up beside the news file it cuts again.  Once the record of the ended
// cut is written, the news file is never cut again, and the parts go into place.
bool CompressedSplit::PlaceParts(bool whole) {
  const std::string& dir = Cfg.InternetBatchDir;
  const std::string recordPath = Cfg.HomeDir + kCutRecord;
  const auto writeRecord = [&] {
    const std::string record =
        fmt::format("{}\r\n{}\r\n{}\r\n", name_, StampText(stamp_), whole ? 1 : 0);
    if (support::WriteWholeFile(recordPath, record) != 0)
      shared::ReportFileError(recordPath, support::Status.ErrorStatus);
  };
  writeRecord();
  bool placed = true;
  for (const std::string& part : parts_) {
    const std::string temp = dir + support::ReplaceExtension(part, kPartTemp);
    const int status = support::RenameFile(temp, dir + part);
    if (status == 0) continue;
    shared::ReportFileError(dir + part, status);
    support::DeleteFile(temp);
    placed = false;
  }
  if (!placed && whole) {
    whole = false;
    writeRecord();
  }
  return placed;
}

bool CompressedSplit::ReadBlock(std::string& pending) {
  const std::size_t kept = pending.size();
  pending.resize(kept + kBlockSize);
  std::size_t got = 0;
  readStatus_ = input_->Read(pending.data() + kept, kBlockSize, got);
  pending.resize(kept + got);
  atEnd_ = readStatus_ != 0 || got == 0;
  return got > 0;
}

bool CompressedSplit::OpenPart() {
  std::string part = "BATCH*.*";
  int width = 2;
  support::NextFileName(Cfg.InternetBatchDir, part, width);
  part = support::ReplaceExtension(part, "Z");
  partPath_ = Cfg.InternetBatchDir + support::ReplaceExtension(part, kPartTemp);
  // Whatever stands in the part's place would stop its rename at the end of the cut.
  const bool taken = platform::Use().files->ExactNameExists(Cfg.InternetBatchDir + part);
  const int status = taken ? platform::status::kFileExists
                           : support::OpenFile(partPath_, platform::OpenMode::kCreateNew, part_);
  if (status != 0) {
    part_.reset();
    shared::ReportFileError(taken ? Cfg.InternetBatchDir + part : partPath_, status);
    return false;
  }
  parts_.push_back(part);
  std::string line = name_ + " Disassembled for tossing as " + part;
  support::LogLine(line, Cfg.LogLevel);
  shared::ShowActivity(" Writing file:  " + partPath_ + "  ");
  return true;
}

bool CompressedSplit::WritePart(std::string_view data) {
  const int status = data.empty() ? 0 : part_->Write(data.data(), data.size());
  if (status == 0) return true;
  part_->Close();
  part_.reset();
  support::DeleteFile(partPath_);  // a cut part must not pass for a whole one
  parts_.pop_back();
  shared::ReportFileError(partPath_, status);
  return false;
}

bool CompressedSplit::ClosePart() {
  const int status = part_->Close();
  part_.reset();
  if (status == 0) return true;
  support::DeleteFile(partPath_);
  parts_.pop_back();
  shared::ReportFileError(partPath_, status);
  return false;
}

}  // namespace

std::string TakeUpStoppedCut(bool& whole) {
  const std::string& dir = Cfg.InternetBatchDir;
  const std::string recordPath = Cfg.HomeDir + kCutRecord;
  std::string record;
  std::vector<std::string> lines;
  if (support::FileExists(recordPath) && support::ReadWholeFile(recordPath, record) == 0) {
    for (std::size_t start = 0, end; (end = record.find("\r\n", start)) != std::string::npos;
         start = end + 2)
      lines.push_back(record.substr(start, end - start));
  }
  const bool ended = lines.size() == 3;
  std::vector<std::string> temps;
  platform::Use().files->List(dir, std::string("BATCH*.") + kPartTemp, temps);
  for (const std::string& temp : temps) {
    if (ended) {
      support::RenameFile(dir + temp, dir + support::ReplaceExtension(temp, "Z"));
    } else {
      support::DeleteFile(dir + temp);
    }
  }
  if (!ended) {
    EndCutRecord();
    return {};
  }
  // Only the very file that was cut: the transport may have brought another of its name.
  platform::FileStamp stamp;
  if (platform::Use().files->Stamp(Cfg.InternetInDir + lines[0], stamp) != 0 ||
      StampText(stamp) != lines[1]) {
    return {};
  }
  whole = lines[2] == "1";
  return lines[0];
}

void EndCutRecord() {
  const std::string path = Cfg.HomeDir + kCutRecord;
  if (support::FileExists(path)) support::DeleteFile(path);
}

NewsFileSplit SplitCompressedNews(const std::string& name) {
  shared::ShowActivity(" Loading file:  " + Cfg.InternetInDir + name + "  ");
  support::AbortHold hold;
  const NewsFileSplit result = CompressedSplit(name).Split();
  hold.Release();
  return result;
}

}  // namespace vorkel::importing
