// The run's news batch: one file for every article, kept open, journaled article by article.
#include "gateway/export/news_batch.h"

#include "common/support/kept_files.h"
#include "common/support/safe_files.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/export/export_state.h"
#include "gateway/export/job_names.h"
#include "gateway/export/news_journal.h"
#include "gateway/export/rnews_batch.h"
#include "gateway/shared/status_lines.h"

namespace vorkel::exporting {
namespace {

using support::Cfg;

std::string BatchPath() { return Cfg.InternetInDir + NewsBatch.Name; }

// Takes back what a failed append left of its article.
void CutBackToWholeArticles() {
  support::CloseKeptFile(BatchPath());
  support::CutFileBack(BatchPath(), NewsBatch.Length);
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
  const std::string entry = RnewsEntry(article);
  // Only this run writes the batch until its job is written: a look at the open file (is it
  // still linked?) recognises it, without looking its path up for every article.
  if (const int status =
          support::AppendKeepingOpen(BatchPath(), entry, support::KeptCheck::kWhileLinked);
      status != 0) {
    shared::ReportFileError(BatchPath(), status);
    CutBackToWholeArticles();
    return false;
  }
  const std::int64_t length = NewsBatch.Length + static_cast<std::int64_t>(entry.size());
  if (const int status = JournalArticle(length, packetName, ordinal, identifier); status != 0) {
    shared::ReportFileError(NewsJournalPath(), status);
    CutBackToWholeArticles();
    return false;
  }
  NewsBatch.Length = length;
  ++NewsBatch.Articles;
  return true;
}

bool SyncNewsBatch() {
  if (NewsBatch.Length == 0) return true;
  const int status = support::SyncFile(BatchPath());
  if (status != 0) shared::ReportFileError(BatchPath(), status);
  if (status == 0) NewsBatch.SettledLength = NewsBatch.Length;
  return status == 0;
}

bool PassedEarlier(const std::string& packetName, int ordinal) {
  return NewsBatch.PassedEarlier.contains(PassedKey(packetName, ordinal));
}

}  // namespace vorkel::exporting
