// An rmail job written data file first and command file last, journaled between.
#include "gateway/export/mail_job.h"

#include <vector>

#include "common/support/file_ops.h"
#include "common/support/safe_files.h"
#include "common/support/settings.h"
#include "gateway/export/job_names.h"
#include "gateway/export/job_writer.h"
#include "gateway/export/message_ids.h"
#include "gateway/export/uucp_jobs.h"
#include "gateway/shared/status_lines.h"
#include "platform/dos_status.h"
#include "platform/platform.h"

namespace vorkel::exporting {
namespace {

using support::Cfg;

// A failure after the data file: the job is taken back whole, and the journal says so.
void DropJob(const std::string& dataName) {
  RemoveMailJobFiles(dataName);
  JournalMailDropped(dataName);
}

}  // namespace

void RemoveMailJobFiles(const std::string& dataName) {
  std::vector<std::string> names = JobFileNames(dataName);
  names.push_back(support::ReplaceExtension(dataName, "TMP"));
  for (const std::string& name : names) {
    if (support::ExactFileExists(Cfg.InternetInDir + name))
      support::DeleteFile(Cfg.InternetInDir + name);
  }
}

std::string WriteMailJob(const MailFields& fields, const std::string& msgId,
                         const PassedSource& source) {
  const std::string dataName = TakeFreeJobDataName(Cfg.MailOutName);
  if (dataName.empty()) {
    shared::ShowAndLog("< No free mail job name in " + Cfg.InternetInDir + " >");
    return "";
  }
  platform::Clock& clock = *platform::Use().clock;
  const MailClock now{clock.Date(), clock.Time()};
  const std::string messageId =
      MakeMessageId({msgId, now.date, now.time, JobNamesOf(dataName).base, 1});
  // Journaled before, between and after, so that a stop anywhere leaves a job the next run
  // either counts as sent or takes back whole.
  if (const int status = JournalMailData(dataName, source); status != 0) {
    shared::ReportFileError(MailJournalPath(), status);
    return "";
  }
  // Written in place: the transport takes no data file before its command file, the name was
  // free, and the journal takes back what a stop cuts.
  const int status =
      support::WriteFreshFile(Cfg.InternetInDir + dataName, MailText(fields, messageId, now));
  if (status != 0) {
    shared::ReportFileError(Cfg.InternetInDir + dataName, status);
    // A name that was taken after all holds another program's file: only the journal learns.
    if (status == platform::status::kFileExists) {
      JournalMailDropped(dataName);
    } else {
      DropJob(dataName);
    }
    return "";
  }
  if (const int journaled = JournalMailWhole(dataName); journaled != 0) {
    shared::ReportFileError(MailJournalPath(), journaled);
    DropJob(dataName);
    return "";
  }
  if (WriteJobFiles(MailJobFiles(dataName, fields.recipient)) != 0) {
    DropJob(dataName);
    return "";
  }
  // A lost line costs nothing: a job whose command file is there counts as sent.
  JournalMailSent(dataName);
  return dataName;
}

}  // namespace vorkel::exporting
