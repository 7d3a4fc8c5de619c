// What the two netmail roads share: the tests of where a netmail goes, its mail job, a notice.
#include "gateway/export/netmail_road.h"

#include "common/fidonet/fidonet_state.h"
#include "common/text/ascii_text.h"
#include "gateway/export/address_mapping.h"
#include "gateway/export/export_state.h"
#include "gateway/export/mail_address.h"
#include "gateway/export/mail_job.h"
#include "gateway/shared/duplicate_history.h"
#include "gateway/shared/run_summary.h"

namespace vorkel::exporting {

using fidonet::Fido;
using fidonet::FieldText;

// Settles what becomes of one netmail: two tests look at its addressee, and it then turns into a
// mail job or is answered with a notice. In both outcomes the writing comes first and the
// recording and counting only after it succeeded, so a failed write leaves history and counts as
// they were. The jobs counted in NetmailRun are later reported together by NoteMailJobs. The name
// test matches anywhere in the name, so "Sysop of Node 5" is local too.
bool IsLocalActionName(std::string_view toName) {
  const std::string lower = text::LowerCased(toName);
  return lower.find("vorkel") != std::string::npos || lower.find("sysop") != std::string::npos;
}

bool MayExportTo(const std::string& address) {
  return !address.empty() && IsPlainMailbox(address);
}

std::string ExportCurrentNetmail(const PassedSource& source, const std::string& msgId) {
  EnsureSender();
  const MailFields fields{Message.SenderFullName,         Message.SenderInternetName,
                          FieldText(Fido.Header.toName),  Message.ReplyAddress,
                          FieldText(Fido.Header.subject), Message.Organization,
                          FieldText(Fido.Header.dateTime), Message.Text,
                          Message.Charset,                Message.ReplyMsgId};
  const std::string dataName = WriteMailJob(fields, msgId, source);
  // Returning here keeps the identifier out of the export history, so a failed message is not
  // taken for an exported one.
  if (dataName.empty()) return dataName;
  shared::RecordExported(source.identifier);
  shared::CountForwarded();
  ++NetmailRun.MailJobs;
  return dataName;
}

int AnswerWithNotice(NoticeKind kind, const fidonet::MsgHeader& answered,
                     const PassedSource& source) {
  const int status = WriteNotice(kind, answered);
  if (status != 0) return status;
  JournalNotice(NoticeWord(kind), source);
  shared::CountSetAside("notice");
  return status;
}

void NoteMailJobs() {
  const int jobs = NetmailRun.MailJobs;
  if (jobs > 0) shared::NoteOutput(std::to_string(jobs) + (jobs == 1 ? " mail job" : " mail jobs"));
}

}  // namespace vorkel::exporting
