// Splitting news batches into article files, from the ".BAK" rename to the batch's end.
#include "gateway/import/batch_split.h"

#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/support/abort_check.h"
#include "common/support/console.h"
#include "common/support/directory_scan.h"
#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/screen_rows.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/import/batch_lines.h"
#include "gateway/import/split_progress.h"
#include "gateway/shared/left_files.h"
#include "gateway/shared/status_lines.h"
#include "platform/platform.h"

namespace vorkel::importing {

using support::Cfg;

namespace {

constexpr std::size_t kArticleBlock = 64 * 1024;      // article text kept before it is written
constexpr const char* kArticleTemp = "VRKSPLIT.TMP";  // a long article being written

/// One batch from its rename to ".BAK" to its deletion or setting aside.
class BatchSplit {
 public:
  explicit BatchSplit(const std::string& batchName) : batchName_(batchName) {}
  void Split();

 private:
  bool Begin();
  bool SplitLines();
  bool StartArticle();
  bool AddText(std::string_view line);
  bool WriteHeldText();
  bool FinishArticle(std::int64_t end, bool last);
  bool PlaceArticle(const std::string& name, std::int64_t end);
  int WriteArticle(const std::string& path);
  void DropArticle();
  void ReportBatchCorrupted();
  void EndBatch();
  void KeepForNextRun();

  std::string batchName_;
  std::string backupName_;
  std::string tempPath_ = Cfg.InternetInDir + kArticleTemp;
  BatchLines lines_;
  SplitProgress progress_;
  SplitPoint point_;
  bool batchReported_ = false;
  // The open article: held in memory up to a block, beyond that written to the temporary
  // file block by block.
  bool articleOpen_ = false;
  bool articleCorrupted_ = false;
  std::string articleName_;
  std::string articleText_;          // not written yet
  std::int64_t articleWritten_ = 0;  // bytes in the temporary file
  std::unique_ptr<platform::File> articleFile_;
};

void BatchSplit::Split() {
  shared::ShowActivity(" Loading file:  " + Cfg.InternetBatchDir + batchName_ + "  ");
  support::ShowMemory();
  if (Begin()) {
    const bool whole = SplitLines();
    lines_.Close();
    if (whole) {
      EndBatch();
    } else {
      KeepForNextRun();
    }
  }
  support::ClearRows(support::ConsoleWidth(), support::kStatusRow, support::kStatusAreaLastRow,
                     support::kColourNormal);
}

// A held batch, or one that cannot be renamed, stays as it is; from the rename on, the
// progress file beside the ".BAK" tells a next run where to go on.
bool BatchSplit::Begin() {
  const std::string& dir = Cfg.InternetBatchDir;
  const std::string progressPath = dir + ProgressName(batchName_);
  ReadSplitPoint(progressPath, point_);
  point_.done = ResumeOffset(point_, Cfg.InternetInDir);
  point_.pendingName.clear();
  int status = lines_.Open(dir + batchName_, point_.done);
  if (status != 0) {
    shared::ReportLeftForNextRun(dir + batchName_, status);
    return false;
  }
  backupName_ = batchName_;
  support::MoveFile(dir, batchName_, dir, backupName_, "BAK");
  if (support::Status.ErrorStatus != 0) {
    lines_.Close();
    if (support::Status.StatusMessage.empty()) {
      shared::ReportLeftForNextRun(dir + batchName_, support::Status.ErrorStatus);
    } else {
      shared::ShowAndLog(support::Status.StatusMessage);
    }
    return false;
  }
  std::string failedPath = progressPath;
  status = progress_.Open(progressPath);
  if (status == 0 && platform::Use().files->ExactNameExists(tempPath_)) {
    failedPath = tempPath_;  // left by a stopped split: never a whole article
    status = support::DeleteFile(tempPath_);
  }
  if (status != 0) {
    shared::ReportFileError(failedPath, status);
    lines_.Close();
    KeepForNextRun();
    return false;
  }
  if (point_.done > 0) {
    std::string line = fmt::format("{} Split resumed at byte {}", batchName_, point_.done);
    support::LogLine(line, Cfg.LogLevel);
  }
  return true;
}

bool BatchSplit::SplitLines() {
  std::string_view line;
  std::int64_t start = 0;
  bool startsArticle = false;
  bool hasBad = false;
  while (lines_.Next(line, start, startsArticle, hasBad)) {
    if (hasBad) ReportBatchCorrupted();
    if (startsArticle) {
      if (!FinishArticle(start, false) || !StartArticle()) return false;
      continue;
    }
    if (!articleOpen_) {
      if (line.empty()) continue;         // blank lines ahead of the first article carry no text
      if (!StartArticle()) return false;  // other text ahead of it becomes an article of its own
    }
    if (hasBad) articleCorrupted_ = true;
    if (!AddText(line)) return false;
  }
  if (lines_.Status() != 0) {
    shared::ReportFileError(Cfg.InternetBatchDir + backupName_, lines_.Status());
    return false;
  }
  return FinishArticle(lines_.Size(), true);
}

bool BatchSplit::StartArticle() {
  std::string name = "VRK*.*";
  int width = 3;
  support::NextFileName(Cfg.InternetInDir, name, width);
  name.back() = 'D';
  articleName_ = name;
  articleText_.clear();
  articleWritten_ = 0;
  articleOpen_ = true;
  articleCorrupted_ = false;
  shared::ShowActivity(" Writing file:  " + Cfg.InternetInDir + name + "  ");
  return true;
}

bool BatchSplit::AddText(std::string_view line) {
  articleText_.append(line).append("\r\n");
  return articleText_.size() < kArticleBlock || WriteHeldText();
}

// A long article goes to the temporary file block by block, so memory holds one block.
bool BatchSplit::WriteHeldText() {
  int status = 0;
  if (!articleFile_)
    status = support::OpenFile(tempPath_, platform::OpenMode::kCreateNew, articleFile_);
  if (status == 0 && !articleText_.empty())
    status = articleFile_->Write(articleText_.data(), articleText_.size());
  if (status == 0) articleWritten_ += static_cast<std::int64_t>(articleText_.size());
  articleText_.clear();
  if (status == 0) return true;
  shared::ReportFileError(tempPath_, status);
  DropArticle();
  return false;
}

// end: the batch offset after the article (where the next one starts).
bool BatchSplit::FinishArticle(std::int64_t end, bool last) {
  if (!articleOpen_) return true;
  std::string name = articleName_;
  const bool cut = last && lines_.PastTheEnd();
  if (articleCorrupted_ || cut) {
    name = support::ReplaceExtension(name, "BAD");
    shared::ShowAndLog("< The " + name +
                       (cut ? " file is incomplete!  >" : " file is corrupted!  >"));
    point_.bad = true;
    if (last && Cfg.KillBad) {
      DropArticle();
      return true;
    }
  }
  if (articleFile_) {
    if (!WriteHeldText()) return false;
    const int status = articleFile_->Close();
    articleFile_.reset();
    if (status != 0) {
      shared::ReportFileError(tempPath_, status);
      DropArticle();
      return false;
    }
  }
  articleOpen_ = false;
  const bool placed = PlaceArticle(name, end);
  articleText_.clear();
  if (!placed) return false;
  support::AbortCheckpoint();
  return true;
}

// The record naming the article goes first: a split stopped after the article is complete
// then resumes after it, one stopped before resumes at it.  A long article already in the
// temporary file is renamed into place, a short one written in one step.
bool BatchSplit::PlaceArticle(const std::string& name, std::int64_t end) {
  const std::string path = Cfg.InternetInDir + name;
  const bool renamed = articleWritten_ > 0;
  point_.pendingEnd = end;
  point_.pendingName = name;
  point_.pendingLength = renamed ? articleWritten_ : static_cast<std::int64_t>(articleText_.size());
  std::string failedPath = Cfg.InternetBatchDir + ProgressName(batchName_);
  int status = progress_.Record(point_);
  if (status == 0) {
    failedPath = path;
    status = renamed ? support::RenameFile(tempPath_, path) : WriteArticle(path);
  }
  point_.pendingName.clear();
  if (status != 0) {
    shared::ReportFileError(failedPath, status);
    progress_.Record(point_);  // what stands in the article's place is no article of ours
    if (renamed) support::DeleteFile(tempPath_);
    return false;
  }
  point_.done = end;
  return true;
}

// A cut file never stays behind.
int BatchSplit::WriteArticle(const std::string& path) {
  std::unique_ptr<platform::File> file;
  int status = support::OpenFile(path, platform::OpenMode::kCreateNew, file);
  if (status != 0) return status;
  if (!articleText_.empty()) status = file->Write(articleText_.data(), articleText_.size());
  const int closed = file->Close();
  if (status == 0) status = closed;
  if (status != 0) support::DeleteFile(path);
  return status;
}

void BatchSplit::DropArticle() {
  if (articleFile_) articleFile_->Close();
  if (platform::Use().files->ExactNameExists(tempPath_)) support::DeleteFile(tempPath_);
  articleFile_.reset();
  articleOpen_ = false;
  articleText_.clear();
  articleWritten_ = 0;
}

void BatchSplit::ReportBatchCorrupted() {
  if (batchReported_) return;
  batchReported_ = true;
  shared::ShowAndLog("< The " + batchName_ + " file is corrupted!  >");
}

void BatchSplit::EndBatch() {
  const std::string& dir = Cfg.InternetBatchDir;
  progress_.Close();
  const std::string progressPath = dir + ProgressName(batchName_);
  if (!point_.bad) {
    if (support::DeleteFile(dir + backupName_) == 0) support::DeleteFile(progressPath);
    return;
  }
  // Text that did not reach an article file is never deleted, KillBad or not.
  if (Cfg.KillBad) {
    support::DeleteFile(dir + backupName_);
    support::Status.PendingLogLine = "< " + batchName_ + " Contained bad message(s) above! >";
  } else {
    std::string asideName = batchName_;
    support::MoveFile(dir, backupName_, dir, asideName, "BAD");
    support::Status.PendingLogLine =
        support::Status.ErrorStatus != 0
            ? support::Status.StatusMessage
            : "< " + asideName + " Contains the bad message(s) above! >";
  }
  // Until the ".BAK" is gone a next run must still know that the split got to the end.
  if (!support::FileExists(dir + backupName_)) support::DeleteFile(progressPath);
  support::LogLine(support::Status.PendingLogLine, Cfg.LogLevel);
}

void BatchSplit::KeepForNextRun() {
  progress_.Close();
  shared::ShowAndLog("< " + backupName_ + " Kept for the next run to resume! >");
}

}  // namespace

void RestoreBatchBackups() {
  const std::string& dir = Cfg.InternetBatchDir;
  std::vector<std::string> names;
  // A progress file without its ".BAK" belongs to a split that ended: it tells nothing more.
  platform::Use().files->List(dir, "BATCH*.POS", names);
  for (const std::string& name : names) {
    if (!support::FileExists(dir + support::ReplaceExtension(name, "BAK")))
      support::DeleteFile(dir + name);
  }
  platform::Use().files->List(dir, "BATCH*.BAK", names);
  for (const std::string& name : names) {
    // A ".D" beside it was made from it: the received batch is the one to split again.
    const std::string batch = support::ReplaceExtension(name, "D");
    if (support::FileExists(dir + batch) && support::DeleteFile(dir + batch) != 0) continue;
    // Settled now, before this run makes article files of its own.
    SplitPoint point;
    if (ReadSplitPoint(dir + ProgressName(name), point)) {
      point.done = point.pendingEnd = ResumeOffset(point, Cfg.InternetInDir);
      point.pendingName.clear();
      SplitProgress progress;
      const int status = progress.Open(dir + ProgressName(name));
      if (status != 0 || progress.Record(point) != 0) continue;
      progress.Close();
    }
    if (support::RenameFile(dir + name, dir + batch) == 0) {
      std::string line = name + " Restored for splitting as " + batch;
      support::LogLine(line, Cfg.LogLevel);
    }
  }
}

void SplitNewsBatch(const std::string& batchName) { BatchSplit(batchName).Split(); }

}  // namespace vorkel::importing
