// Taking up a stopped run's mail journal, and closing the journal at the end of a run.
#include "gateway/export/left_mail.h"

#include "common/support/file_ops.h"
#include "common/support/kept_files.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/export/export_state.h"
#include "gateway/export/job_names.h"
#include "gateway/export/mail_job.h"
#include "gateway/export/mail_journal.h"
#include "gateway/shared/duplicate_history.h"

namespace vorkel::exporting {
namespace {

using Kind = JournaledOutcome::Kind;
using support::Cfg;

// Did the job of the journaled mail go out whole?  The transport takes a job only once its
// command file is there, and removes its data file only then: a data file journaled whole
// that is gone went with it.
bool MailWasSent(const JournaledOutcome& mail) {
  const JobNames names = JobNamesOf(mail.detail);
  if (support::ExactFileExists(Cfg.InternetInDir + names.command)) return true;
  if (mail.dropped) return false;
  if (mail.sent) return true;
  return mail.whole && !support::ExactFileExists(Cfg.InternetInDir + mail.detail) &&
         !support::ExactFileExists(Cfg.InternetInDir + names.data);
}

std::string OutcomeText(const JournaledOutcome& outcome) {
  switch (outcome.kind) {
    case Kind::kMail:
      return "MAIL " + outcome.detail;
    case Kind::kNotice:
      return "NOTICE " + outcome.detail;
    case Kind::kReaddressed:
      break;
  }
  return "COPY " + outcome.detail;
}

void KnowAgain(const JournaledOutcome& outcome) {
  const PassedSource& source = outcome.source;
  if (!source.fromPacket) {
    EarlierRun.StoredEarlier[source.key] = OutcomeText(outcome);
    return;
  }
  // A packet that is gone was finished: its name may come again with other messages.
  const std::string packet = source.key.substr(0, source.key.rfind('/'));
  if (support::ExactFileExists(Cfg.ScratchDir + packet))
    EarlierRun.PassedEarlier.insert(source.key);
}

}  // namespace

void TakeUpLeftMail() {
  for (const JournaledOutcome& outcome : ReadMailJournal()) {
    if (outcome.kind == Kind::kMail) {
      if (!MailWasSent(outcome)) {
        RemoveMailJobFiles(outcome.detail);
        continue;
      }
      shared::RecordExportedOnce(outcome.source.identifier);
    }
    KnowAgain(outcome);
  }
}

void CloseMailJournal() {
  if (!support::FileExists(MailJournalPath())) return;
  shared::SaveDuplicateHistory();
  if (NetmailRun.LeftUnmarked) {
    support::CloseKeptFile(MailJournalPath());
    return;
  }
  EndMailJournal();
}

}  // namespace vorkel::exporting
