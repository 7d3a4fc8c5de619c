// Writing one exported netmail as an rmail job: its data file, execute file and command file.
#pragma once
#include <string>

#include "gateway/export/mail_journal.h"
#include "gateway/export/mail_message.h"

namespace vorkel::exporting {

/// Writes the mail of fields as a new job in InternetInDir and returns its data file name
/// ("0A20.DAT"): the name is TakeFreeJobDataName(MailOutName), so no job of the transport
/// is ever replaced; the Message-ID is MakeMessageId of msgId (the message's MSGID value,
/// or empty), now and the job's number.  The job is journaled (JournalMailData), its data
/// file written (WriteNewFile: a failed write leaves none) and journaled whole, then the execute and command
/// files (WriteJobFiles, "C rmail " + fields.recipient), then the job is journaled sent.  Empty
/// when any step failed (shown and logged): what was written of the job is removed again,
/// and nothing of it can be sent.  fields.recipient must be a plain mailbox.
std::string WriteMailJob(const MailFields& fields, const std::string& msgId,
                         const PassedSource& source);

/// Removes the files of the job of dataName that are in InternetInDir: its data file, its
/// execute and command files and their temporary file.
void RemoveMailJobFiles(const std::string& dataName);

}  // namespace vorkel::exporting
