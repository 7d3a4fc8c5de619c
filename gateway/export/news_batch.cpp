// The run's news batch: one file for every article, kept open, written in blocks and journaled
// article by article.
#include "gateway/export/news_batch.h"

#include "common/support/kept_files.h"
#include "common/support/safe_files.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/export/export_state.h"
#include "gateway/export/job_names.h"
#include "gateway/export/news_journal.h"
#include "gateway/export/rnews_batch.h"
#include "gateway/shared/duplicate_history.h"
#include "gateway/shared/run_summary.h"
#include "gateway/shared/status_lines.h"

namespace vorkel::exporting {
namespace {

using support::Cfg;

std::string BatchPath() { return Cfg.InternetInDir + NewsBatch.Name; }

// The pending articles from `first` on are not in the batch: their identifiers go again
// (latest first, so that the earlier places stay right), the batch is cut back to what was
// written before them.
void TakeBackFrom(std::size_t first) {
  std::string& history = shared::Histories.ExportHistory;
  for (std::size_t i = NewsBatch.PendingArticles.size(); i > first; --i) {
    const PendingArticle& article = NewsBatch.PendingArticles[i - 1];
    history.erase(article.historyAt, article.identifier.size());
  }
  NewsBatch.Length =
      first == 0 ? NewsBatch.WrittenLength : NewsBatch.PendingArticles[first - 1].length;
  NewsBatch.Pending.clear();
  NewsBatch.PendingArticles.clear();
}

// Takes back what a failed write left in the file.
void CutBackToWrittenArticles() {
  support::CloseKeptFile(BatchPath());
  support::CutFileBack(BatchPath(), NewsBatch.WrittenLength);
}

// The pending articles into the file in one write, then their lines into the journal in one.
bool WritePending() {
  if (NewsBatch.PendingArticles.empty()) return true;
  // Only this run writes the batch until its job is written: a look at the open file (is it
  // still linked?) recognises it, without looking its path up.
  if (const int status = support::AppendKeepingOpen(BatchPath(), NewsBatch.Pending,
                                                    support::KeptCheck::kWhileLinked);
      status != 0) {
    shared::ReportFileError(BatchPath(), status);
    CutBackToWrittenArticles();
    TakeBackFrom(0);
    return false;
  }
  if (const int status = JournalArticles(NewsBatch.PendingArticles); status != 0) {
    shared::ReportFileError(NewsJournalPath(), status);
    // Some of the lines may have gone in: the batch keeps exactly the articles they name.
    support::CloseKeptFile(NewsJournalPath());
    const std::int64_t journaled = ReadNewsJournal().length;
    std::size_t first = 0;
    while (first < NewsBatch.PendingArticles.size() &&
           NewsBatch.PendingArticles[first].length <= journaled)
      ++first;
    for (std::size_t i = 0; i < first; ++i) shared::CountForwarded();
    TakeBackFrom(first);
    NewsBatch.WrittenLength = NewsBatch.Length;
    CutBackToWrittenArticles();
    return false;
  }
  // An article counts as forwarded in the run's summary once it is in the file.
  for (std::size_t i = 0; i < NewsBatch.PendingArticles.size(); ++i) shared::CountForwarded();
  NewsBatch.WrittenLength = NewsBatch.Length;
  NewsBatch.Pending.clear();
  NewsBatch.PendingArticles.clear();
  // No pending article holds a place in the history now.
  shared::BoundExportHistory();
  return true;
}

}  // namespace

bool OpenNewsBatch() {
  if (!NewsBatch.Name.empty()) return true;
  const std::string name = TakeNewsBatchName();
  if (name.empty()) {
    shared::ShowAndLog("< No free news job name in " + Cfg.InternetInDir + " >");
    return false;
  }
  if (const int status = JournalBatchStarted(name); status != 0) {
    shared::ReportFileError(NewsJournalPath(), status);
    return false;
  }
  NewsBatch.Name = name;
  NewsBatch.Length = 0;
  return true;
}

bool AppendArticle(std::string_view article, const std::string& packetName, int ordinal,
                   const std::string& identifier) {
  NewsBatch.Pending += RnewsEntry(article);
  NewsBatch.Length = NewsBatch.WrittenLength + static_cast<std::int64_t>(NewsBatch.Pending.size());
  NewsBatch.PendingArticles.push_back(
      {packetName, ordinal, identifier, NewsBatch.Length, shared::Histories.ExportHistory.size()});
  shared::RecordExported(identifier);
  ++NewsBatch.Articles;
  return NewsBatch.Pending.size() < kNewsBlockBytes || WritePending();
}

bool SyncNewsBatch() {
  if (!WritePending()) return false;
  if (NewsBatch.Length == 0) return true;
  const int status = support::SyncFile(BatchPath());
  if (status != 0) shared::ReportFileError(BatchPath(), status);
  if (status == 0) NewsBatch.SettledLength = NewsBatch.Length;
  return status == 0;
}

void TakeBackPendingArticles() { TakeBackFrom(0); }

bool PassedEarlier(const std::string& packetName, int ordinal) {
  return EarlierRun.PassedEarlier.contains(PassedKey(packetName, ordinal));
}

}  // namespace vorkel::exporting
