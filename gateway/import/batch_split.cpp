// Splitting news batches into article files, from the ".BAK" rename to the batch's end.
#include "gateway/import/batch_split.h"

#include <charconv>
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
#include "gateway/import/batch_reader.h"
#include "gateway/shared/status_lines.h"
#include "platform/platform.h"

namespace vorkel::importing {

using support::Cfg;

namespace {

/// The byte count of a "#! rnews <count>" line; -1 for any other line.
std::int64_t RnewsCount(std::string_view line) {
  constexpr std::string_view kRnews = "#! rnews";
  if (!line.starts_with(kRnews)) return -1;
  line.remove_prefix(kRnews.size());
  const std::size_t digits = line.find_first_not_of(" \t");
  if (digits == 0 || digits == std::string_view::npos) return -1;
  line.remove_prefix(digits);
  std::int64_t count = -1;
  const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), count);
  if (error != std::errc{} || count < 0) return -1;
  const std::string_view tail(rest, line.data() + line.size() - rest);
  return tail.find_first_not_of(" \t") == std::string_view::npos ? count : -1;
}

/// One batch from its rename to ".BAK" to its deletion or setting aside.
class BatchSplit {
 public:
  explicit BatchSplit(const std::string& batchName) : batchName_(batchName) {}
  void Split();

 private:
  bool SplitLines();
  std::int64_t CountedArticleEnd(std::int64_t count, std::int64_t bodyStart);
  void StartArticle();
  bool FinishArticle(bool last);
  void ReportBatchCorrupted();
  void EndBatch(bool complete);

  std::string batchName_;
  std::string backupName_;
  BatchReader reader_;
  bool batchReported_ = false;
  bool successful_ = true;
  // The open article: kept in memory and written in one step when it ends.
  bool articleOpen_ = false;
  bool articleCorrupted_ = false;
  std::string articleName_;
  std::string articleText_;
};

void BatchSplit::Split() {
  const std::string& dir = Cfg.InternetBatchDir;
  shared::ShowActivity(" Loading file:  " + dir + batchName_ + "  ");
  support::ShowMemory();
  backupName_ = batchName_;
  support::MoveFile(dir, batchName_, dir, backupName_, "BAK");
  if (support::Status.ErrorStatus != 0) {
    shared::ShowAndLog(support::Status.StatusMessage);
  } else {
    const int status = reader_.Open(dir + backupName_);
    if (status != 0) shared::ReportFileError(dir + backupName_, status);
    const bool complete = status == 0 && SplitLines();
    reader_.Close();
    EndBatch(complete);
  }
  support::ClearRows(support::ConsoleWidth(), support::kStatusRow, support::kStatusAreaLastRow,
                     support::kColourNormal);
}

bool BatchSplit::SplitLines() {
  std::string_view line;
  std::int64_t start = 0;
  std::int64_t next = 0;
  bool hasBad = false;
  std::int64_t countedEnd = -1;  // end of the article whose "#! rnews" count held
  while (reader_.NextLine(line, start, next, hasBad)) {
    if (hasBad) ReportBatchCorrupted();
    if (start >= countedEnd && line.starts_with("#!")) {
      if (!FinishArticle(false)) return false;
      StartArticle();
      countedEnd = CountedArticleEnd(RnewsCount(line), next);
      continue;
    }
    if (!articleOpen_) {
      if (line.empty()) continue;  // blank lines ahead of the first article carry no text
      StartArticle();              // other text ahead of it becomes an article of its own
    }
    if (hasBad) {
      articleCorrupted_ = true;
      successful_ = false;
    }
    articleText_.append(line).append("\r\n");
  }
  if (reader_.Status() != 0) {
    shared::ReportFileError(Cfg.InternetBatchDir + backupName_, reader_.Status());
    return false;
  }
  return FinishArticle(true);
}

// Where the article ends by its count, when the count lands on the next "#!" line or on the
// end of the batch; -1 otherwise.  Counts are made on the text with LF line ends, so a batch
// that came with CR LF is measured both ways.
std::int64_t BatchSplit::CountedArticleEnd(std::int64_t count, std::int64_t bodyStart) {
  if (count < 0) return -1;
  if (count <= reader_.Size() - bodyStart && reader_.CommandLineStartsAt(bodyStart + count)) {
    return bodyStart + count;
  }
  const std::int64_t lfEnd = reader_.OffsetAfterLfBytes(bodyStart, count);
  return lfEnd >= 0 && reader_.CommandLineStartsAt(lfEnd) ? lfEnd : -1;
}

void BatchSplit::StartArticle() {
  std::string name = "VRK*.*";
  int width = 3;
  support::NextFileName(Cfg.InternetInDir, name, width);
  name.back() = 'D';
  articleName_ = name;
  articleText_.clear();
  articleOpen_ = true;
  articleCorrupted_ = false;
  shared::ShowActivity(" Writing file:  " + Cfg.InternetInDir + name + "  ");
}

bool BatchSplit::FinishArticle(bool last) {
  if (!articleOpen_) return true;
  articleOpen_ = false;
  std::string name = articleName_;
  if (articleCorrupted_) {
    name = support::ReplaceExtension(name, "BAD");
    shared::ShowAndLog("< The " + name + " file is corrupted!  >");
    if (last && Cfg.KillBad) return true;
  }
  const std::string path = Cfg.InternetInDir + name;
  std::unique_ptr<platform::File> file;
  int status = support::OpenFile(path, platform::OpenMode::kCreateNew, file);
  if (status == 0 && !articleText_.empty()) status = file->Write(articleText_.data(), articleText_.size());
  if (file) {
    const int closed = file->Close();
    if (status == 0) status = closed;
  }
  if (status != 0) {
    if (file) support::DeleteFile(path);  // never leave a cut article behind
    shared::ReportFileError(path, status);
    return false;
  }
  support::AbortCheckpoint();
  return true;
}

void BatchSplit::ReportBatchCorrupted() {
  if (batchReported_) return;
  batchReported_ = true;
  shared::ShowAndLog("< The " + batchName_ + " file is corrupted!  >");
}

void BatchSplit::EndBatch(bool complete) {
  const std::string& dir = Cfg.InternetBatchDir;
  if (complete && successful_) {
    support::DeleteFile(dir + backupName_);
    return;
  }
  // Text that did not reach an article file is never deleted, KillBad or not.
  if (complete && Cfg.KillBad) {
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
  support::LogLine(support::Status.PendingLogLine, Cfg.LogLevel);
}

}  // namespace

void RestoreBatchBackups() {
  const std::string& dir = Cfg.InternetBatchDir;
  std::vector<std::string> names;
  platform::Use().files->List(dir, "BATCH*.BAK", names);
  for (const std::string& name : names) {
    // A ".D" beside it was made from it: the received batch is the one to split again.
    const std::string batch = support::ReplaceExtension(name, "D");
    if (support::FileExists(dir + batch) && support::DeleteFile(dir + batch) != 0) continue;
    if (support::RenameFile(dir + name, dir + batch) == 0) {
      std::string line = name + " Restored for splitting as " + batch;
      support::LogLine(line, Cfg.LogLevel);
    }
  }
}

void SplitNewsBatch(const std::string& batchName) { BatchSplit(batchName).Split(); }

}  // namespace vorkel::importing
