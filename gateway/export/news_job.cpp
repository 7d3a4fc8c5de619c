// Finishing the run's news job, and taking up a stopped run's batch before the intake.
#include "gateway/export/news_job.h"

#include "common/support/console.h"
#include "common/support/file_ops.h"
#include "common/support/kept_files.h"
#include "common/support/outside_programs.h"
#include "common/support/run_end.h"
#include "common/support/safe_files.h"
#include "common/support/screen_rows.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/export/export_state.h"
#include "gateway/export/job_names.h"
#include "gateway/export/job_writer.h"
#include "gateway/export/news_batch.h"
#include "gateway/export/news_compress.h"
#include "gateway/export/news_journal.h"
#include "gateway/export/uucp_jobs.h"
#include "gateway/shared/duplicate_history.h"
#include "gateway/shared/run_summary.h"
#include "gateway/shared/status_lines.h"

namespace vorkel::exporting {
namespace {

using support::Cfg;
using support::Status;

std::string BatchPath() { return Cfg.InternetInDir + NewsBatch.Name; }

// compress(1) output: a stopped run may have compressed the batch already.
bool IsCompressed(const std::string& path) {
  std::unique_ptr<platform::File> file;
  if (support::OpenFile(path, platform::OpenMode::kRead, file) != 0) return false;
  char bytes[2] = {};
  std::size_t got = 0;
  file->Read(bytes, sizeof bytes, got);
  file->Close();
  return got == 2 && bytes[0] == '\x1f' && bytes[1] == '\x9d';
}

void CompressNewsBatch() {
  const std::string base = JobNamesOf(NewsBatch.Name).base;
  const std::string compressed = CompressedBatchPath(base);
  Status.ErrorStatus = 0;
  if (support::FileExists(BatchPath()) && !IsCompressed(BatchPath())) {
    shared::ShowActivity(" Compressing " + NewsBatch.Name + "  ");
    support::RunOutsideProgram(CompressCommand(base));
  }
  // The program replaces the batch by its .DXZ, which takes the batch's name again.
  if (support::FileExists(compressed) && !support::FileExists(BatchPath()) &&
      support::RenameFile(compressed, BatchPath()) == 0) {
    shared::ShowActivity(CompressRenamedNotice(base));
    return;
  }
  if (!IsCompressed(BatchPath())) {
    Status.StatusMessage = CompressFailedMessage(base);
    Status.PendingLogLine = Status.StatusMessage;
    shared::ShowAndLog(Status.StatusMessage);
  }
}

// The batch is whole: compressed when asked, then its job.  True when the job is written.
bool WriteNewsJob() {
  if (Cfg.CompressBatches) CompressNewsBatch();
  if (!support::FileExists(BatchPath())) {
    shared::ReportFileError(BatchPath(), 2);
    return false;
  }
  if (WriteJobFiles(NewsJobFiles(NewsBatch.Name)) != 0) return false;
  EndNewsJournal();
  shared::NoteOutput(NewsBatch.Name);
  return true;
}

void ReportJobLeft() {
  shared::ShowAndLog("< News job " + NewsBatch.Name + " left for the next run >");
}

}  // namespace

void FinishNewsJob() {
  if (NewsBatch.Length == 0) {
    if (!NewsBatch.Name.empty()) {
      support::CloseKeptFile(BatchPath());
      if (support::FileExists(BatchPath())) support::DeleteFile(BatchPath());
      EndNewsJournal();
    }
    ReportNoEchoMessages();
    return;
  }
  support::CloseKeptFile(BatchPath());
  // The run ended inside a packet, which stays: its articles written so far are passed, not
  // written again, only when the next run takes up this batch as its own.
  if (NewsBatch.Length != NewsBatch.SettledLength) {
    TakeBackPendingArticles();
    ReportJobLeft();
    return;
  }
  if (!support::FileExists(BatchPath()) || support::SyncFile(BatchPath()) != 0 ||
      JournalBatchComplete(NewsBatch.Length) != 0) {
    shared::ReportFileError(BatchPath(), Status.ErrorStatus);
    ReportJobLeft();
    return;
  }
  if (!WriteNewsJob()) ReportJobLeft();
}

void TakeUpLeftNewsBatch() {
  const LeftNewsBatch left = ReadNewsJournal();
  if (left.batchName.empty()) {
    EndNewsJournal();
    return;
  }
  NewsBatch.Name = left.batchName;
  NewsBatch.Length = left.length;
  if (left.complete) {
    const JobNames names = JobNamesOf(left.batchName);
    const bool taken = support::FileExists(Cfg.InternetInDir + names.command) ||
                       (!support::FileExists(BatchPath()) &&
                        !support::FileExists(CompressedBatchPath(names.base)));
    if (!taken && !WriteNewsJob()) {
      ReportJobLeft();
      support::EndRun();
    }
    EndNewsJournal();
    NewsBatch = {};
    return;
  }
  if (left.length == 0 || !support::FileExists(BatchPath())) {
    if (support::FileExists(BatchPath())) support::DeleteFile(BatchPath());
    EndNewsJournal();
    NewsBatch = {};
    return;
  }
  if (const int status = support::CutFileBack(BatchPath(), left.length); status != 0)
    shared::EndRunOnFileError(BatchPath(), status);
  NewsBatch.WrittenLength = NewsBatch.SettledLength = left.length;
  for (const JournaledArticle& article : left.articles) {
    EarlierRun.PassedEarlier.insert(article.passedKey);
    shared::RecordExportedOnce(article.identifier);
  }
}

}  // namespace vorkel::exporting
