// Unpacking the inbound batches, compressed news and mail into article files.
#include "gateway/import/batch_unpack.h"

#include <fmt/format.h>

#include <cstdint>

#include "common/support/console.h"
#include "common/support/directory_scan.h"
#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/outside_programs.h"
#include "common/support/run_end.h"
#include "common/support/screen_rows.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/import/batch_lines.h"
#include "gateway/import/batch_split.h"
#include "gateway/import/compressed_news.h"
#include "gateway/shared/duplicate_history.h"
#include "gateway/shared/gateway_run.h"
#include "gateway/shared/left_files.h"
#include "gateway/shared/status_lines.h"
#include "platform/platform.h"

namespace vorkel::importing {

using support::Cfg;
using support::Status;

namespace {

constexpr std::int64_t kDecompressorMemory = 200000;
constexpr std::int64_t kMegabyte = 1024 * 1024;

/// dir + pattern in name order (LoadDirectory); cut becomes true when MaxDim cut it, and
/// the listing's message is cleared so that it reaches no later step.
std::vector<std::string> ListInOrder(const std::string& dir, std::string pattern, bool& cut) {
  Status.StatusMessage.clear();
  std::vector<std::string> listing;
  int count = 0;
  if (support::LoadDirectory(dir, pattern, listing, count)) cut = true;
  Status.StatusMessage.clear();
  listing.resize(static_cast<std::size_t>(count));
  return listing;
}

void DeleteMatching(const std::string& dir, const std::string& pattern) {
  std::vector<std::string> names;
  platform::Use().files->List(dir, pattern, names);
  for (const std::string& name : names) support::DeleteFile(dir + name);
}

/// A part that left no batch, or one past MaxBatchMegabytes (a decompression bomb), is set
/// aside (deleted with KillBad), and what the decompressor left (output) is removed.
void SetPartAside(const std::string& part, const std::string& output, bool oversized) {
  const std::string& dir = Cfg.InternetBatchDir;
  support::ClearRows(support::ConsoleWidth(), support::kStatusRow, support::kStatusAreaLastRow,
                     support::kColourNormal);
  const std::string why =
      oversized ? fmt::format(" (unpacks to more than {} MB)", Cfg.MaxBatchMegabytes) : "";
  if (Cfg.KillBad) {
    support::DeleteFile(dir + part);
    Status.PendingLogLine = fmt::format("< {} `{}' file deleted{}! >",
                                        oversized ? "Oversized" : "Corrupted", part, why);
  } else {
    std::string asideName = part;
    support::MoveFile(dir, part, dir, asideName, "BAD");
    Status.PendingLogLine =
        fmt::format("< Renamed {} {} file as {}{}! >", oversized ? "oversized" : "corrupted", part,
                    asideName, why);
  }
  if (support::FileExists(dir + output)) support::DeleteFile(dir + output);
  shared::ShowOnStatusLine(Status.PendingLogLine);
}

/// The batch of a part that a run stopped before deleting the part: whole, since it is
/// renamed into place only when the decompressor has finished.  Returns false when
/// something else (a link, a held file) stands in its place: the part then waits.
bool TakeDecompressedBatch(const std::string& part, const std::string& batch) {
  const std::string& dir = Cfg.InternetBatchDir;
  if (!shared::TakeableNow(dir + batch)) return false;
  support::DeleteFile(dir + part);
  Status.PendingLogLine = part + " Unarchived for processing as " + batch;
  support::LogLine(Status.PendingLogLine, Cfg.LogLevel);
  return true;
}

/// One "BATCH*.Z" part through the decompressor into "BATCH*.TMP", renamed to its ".D" once
/// the decompressor is done, so a run stopped meanwhile leaves no cut batch to be split.  The
/// decompressor may write no more than MaxBatchMegabytes and one byte; a part that leaves no
/// batch, or that byte, is set aside.  Data cut short (the decompressor takes it without a
/// word) leaves a batch ending inside an article: resultFlag becomes 0 so the compressed news
/// it came from is kept as ".BAD".
void DecompressPart(const std::string& part, int& resultFlag) {
  const std::string& dir = Cfg.InternetBatchDir;
  const std::string batch = support::ReplaceExtension(part, "D");
  const std::string temp = support::ReplaceExtension(part, "TMP");
  const std::int64_t maxBytes = std::int64_t{Cfg.MaxBatchMegabytes} * kMegabyte;
  if (platform::Use().files->ExactNameExists(dir + batch)) {
    if (!TakeDecompressedBatch(part, batch)) resultFlag = 0;
    return;
  }
  if (platform::Use().files->ExactNameExists(dir + temp)) support::DeleteFile(dir + temp);
  support::ClearRows(support::ConsoleWidth(), support::kStatusRow, support::kStatusRow,
                     support::kColourNormal);
  support::PrintAt(support::kStatusRow, 1, " Unarchiving " + part + "  ",
                   support::kColourHighlight);
  support::RunOutsideProgram(support::CommandWord(Cfg.ArchiverPath + "ZCAT.EXE") + " " +
                                 support::CommandWord(dir + part) + " " +
                                 support::CommandWord(dir + temp),
                             maxBytes + 1);
  const std::int64_t length = support::FileLength(dir + temp);
  if (length > 0 && length <= maxBytes) {
    const int status = support::RenameFile(dir + temp, dir + batch);
    if (status != 0) {
      support::DeleteFile(dir + temp);
      shared::ReportLeftForNextRun(dir + part, status);
      resultFlag = 0;
      return;
    }
    support::DeleteFile(dir + part);
    Status.PendingLogLine = part + " Unarchived for processing as " + batch;
    if (BatchEndsInsideAnArticle(dir + batch)) {
      support::LogLine(Status.PendingLogLine, Cfg.LogLevel);
      resultFlag = 0;
      Status.PendingLogLine = "< " + part + " Ends inside an article: cut short! >";
      shared::ShowOnStatusLine(Status.PendingLogLine);
    }
  } else {
    resultFlag = 0;
    SetPartAside(part, temp, length > maxBytes);
  }
  support::LogLine(Status.PendingLogLine, Cfg.LogLevel);
}

/// A file that is no compressed news is kept for the operator as .BAD, even with KillBad (it
/// may be news under a wrong name), and the files after it go on.
void SetAsideInvalid(const std::string& name) {
  const std::string& dir = Cfg.InternetInDir;
  std::string asideName = name;
  support::MoveFile(dir, name, dir, asideName, "BAD");
  const std::string moveMessage = Status.ErrorStatus != 0 ? Status.StatusMessage : "";
  Status.PendingLogLine = "< " + name + " is not a valid file! >";
  shared::ShowOnStatusLine(Status.PendingLogLine);
  support::LogLine(Status.PendingLogLine, Cfg.LogLevel);
  Status.PendingLogLine = moveMessage;
  support::LogLine(Status.PendingLogLine, Cfg.LogLevel);
}

/// A compressed news file whose parts went to the decompressor: deleted when it was cut
/// whole and every part became a batch, else set aside (deleted with KillBad, unless some of
/// it never reached a part).
void SettleCompressedNews(const std::string& name, bool whole, int resultFlag) {
  const std::string& dir = Cfg.InternetInDir;
  if (whole && resultFlag == 1) {
    support::DeleteFile(dir + name);
    return;
  }
  if (whole && Cfg.KillBad) {
    support::DeleteFile(dir + name);
    Status.PendingLogLine = "< Corrupted `" + name + "' file deleted! >";
  } else {
    std::string asideName = name;
    support::MoveFile(dir, name, dir, asideName, "BAD");
    Status.PendingLogLine = "< " + asideName + " Contains one or more bad archives! >";
  }
  shared::ShowOnStatusLine(Status.PendingLogLine);
  support::LogLine(Status.PendingLogLine, Cfg.LogLevel);
}

/// Cuts and decompresses one compressed news file, then settles it.
void TakeCompressedNews(const std::string& name, bool& cut) {
  const NewsFileSplit split = SplitCompressedNews(name);
  if (split == NewsFileSplit::kInvalid) {
    SetAsideInvalid(name);
    return;
  }
  if (split == NewsFileSplit::kLeft) {  // its file error is shown and logged already
    Status.PendingLogLine = "< " + name + " Kept for the next run! >";
    shared::ShowOnStatusLine(Status.PendingLogLine);
    support::LogLine(Status.PendingLogLine, Cfg.LogLevel);
    return;
  }
  int resultFlag = 1;
  if (DecompressBatches(resultFlag)) cut = true;
  Status.StatusMessage.clear();  // parts not decompressed now are taken up by the next run
  SettleCompressedNews(name, split == NewsFileSplit::kWhole, resultFlag);
  EndCutRecord();
}

/// The transport's execute ("X") and command ("C") files of the inbound jobs.
void DeleteJobFiles() {
  for (const char* extension : {"X", "C"}) {
    for (const std::string* pattern : {&Cfg.GateInPattern, &Cfg.MailInPattern}) {
      if (!pattern->empty()) {
        DeleteMatching(Cfg.InternetInDir, support::ReplaceExtension(*pattern, extension));
      }
    }
  }
}

void RenameMail(const std::string& name) {
  const std::string& dir = Cfg.InternetInDir;
  if (!shared::TakeableNow(dir + name)) return;
  std::string newName = "VRK*.D";
  int width = 3;
  support::NextFileName(dir, newName, width);
  support::MoveFile(dir, name, dir, newName, "");
  std::string line =
      Status.ErrorStatus == 0 ? "E-Mail " + name + " Renamed to " + newName : Status.StatusMessage;
  support::LogLine(line, Cfg.LogLevel);
}

/// The article files for this run; RUNAGAIN.FLG when the intake met more than one run takes.
void ListArticles(std::vector<std::string>& listing, int& count, bool cut) {
  Status.StatusMessage.clear();
  std::string pattern = "VRK*.D";
  if (!support::LoadDirectory(Cfg.InternetInDir, pattern, listing, count) && !cut) return;
  support::WriteWholeFile(Cfg.HomeDir + "RUNAGAIN.FLG", "");
  Status.StatusMessage = "< Too many files!  A 2nd run will be required! >";
  Status.PendingLogLine = Status.StatusMessage;
  shared::ShowOnStatusLine(Status.StatusMessage);
  Status.StatusMessage.clear();
  support::LogLine(Status.PendingLogLine, Cfg.LogLevel);
}

}  // namespace

bool DecompressBatches(int& resultFlag) {
  resultFlag = 1;
  Status.StatusMessage.clear();
  Status.ErrorStatus = 0;
  const std::int64_t memory = platform::Use().memory->FreeBytes();
  if (memory < kDecompressorMemory) {
    Status.StatusMessage = fmt::format("< {} is not enough memory for ZCAT! >", memory);
    return false;
  }
  std::string pattern = "BATCH*.Z";
  std::vector<std::string> listing;
  int count = 0;
  const bool cut = support::LoadDirectory(Cfg.InternetBatchDir, pattern, listing, count);
  const std::string listingMessage = Status.StatusMessage;  // the log lines below clear it
  for (int i = 0; i < count; ++i) DecompressPart(listing[static_cast<std::size_t>(i)], resultFlag);
  support::ClearRows(support::ConsoleWidth(), support::kStatusRow, support::kStatusAreaLastRow,
                     support::kColourNormal);
  Status.StatusMessage = listingMessage;
  return cut;
}

void UnpackInbound(std::vector<std::string>& listing, int& count) {
  bool cut = false;  // an intake listing held more than MaxDim files
  RestoreBatchBackups();
  bool stoppedWhole = false;
  const std::string stoppedNews = TakeUpStoppedCut(stoppedWhole);
  int resultFlag = 1;
  DecompressBatches(resultFlag);
  if (!Status.StatusMessage.empty()) support::EndRun();
  // A news file whose cut a stopped run ended is never cut twice.
  if (!stoppedNews.empty()) SettleCompressedNews(stoppedNews, stoppedWhole, resultFlag);
  EndCutRecord();
  if (!Cfg.GateInPattern.empty()) {
    for (const std::string& name : ListInOrder(Cfg.InternetInDir, Cfg.GateInPattern, cut)) {
      if (shared::TakeableNow(Cfg.InternetInDir + name)) TakeCompressedNews(name, cut);
    }
  }
  DeleteJobFiles();
  if (shared::Gateway.RunUucp) {
    for (const std::string& name : ListInOrder(Cfg.InternetBatchDir, "BATCH*.D", cut)) {
      SplitNewsBatch(name);
    }
  }
  if (shared::Gateway.RunEmail && !Cfg.MailInPattern.empty()) {
    for (const std::string& name : ListInOrder(Cfg.InternetInDir, Cfg.MailInPattern, cut)) {
      RenameMail(name);
    }
  }
  ListArticles(listing, count, cut);
  shared::LoadDuplicateHistory();
}

}  // namespace vorkel::importing
