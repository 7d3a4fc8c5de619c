// What the two netmail roads share: the tests of where a netmail goes, its mail job, a notice.
#pragma once
#include <string>
#include <string_view>

#include "common/fidonet/msg_header.h"
#include "gateway/export/mail_journal.h"
#include "gateway/export/problem_notices.h"

namespace vorkel::exporting {

/// Is a netmail to toName left for the sysop (lower-cased, it holds "vorkel" or "sysop")?
bool IsLocalActionName(std::string_view toName);

/// May a netmail be exported to address: not empty and a plain mailbox (IsPlainMailbox)?
bool MayExportTo(const std::string& address);

/// Writes the current message (Message after the mappings, fidonet::Fido.Header) as an rmail
/// job to Message.ReplyAddress (WriteMailJob) and, once the job is whole, records
/// source.identifier as exported and counts it forwarded in the run summary.  Returns the
/// data file name; empty on a failure (shown and logged; nothing recorded).
std::string ExportCurrentNetmail(const PassedSource& source, const std::string& msgId);

/// Writes the notice of kind for answered (WriteNotice), journals it for source and counts
/// the message set aside as "notice" in the run summary.  Returns the status; the caller
/// marks or counts only on 0.
int AnswerWithNotice(NoticeKind kind, const fidonet::MsgHeader& answered,
                     const PassedSource& source);

/// The run's mail jobs as one output of the run summary ("3 mail jobs"); nothing without one.
void NoteMailJobs();

}  // namespace vorkel::exporting
