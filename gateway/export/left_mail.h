// What a stopped run left of its mail jobs, notices and readdressed copies.
#pragma once

namespace vorkel::exporting {

/// Before the stored netmail: reads the mail journal a stopped run left.  A job that is whole
/// (journaled sent, or its command file there, or its data file journaled whole and gone
/// with the transport) counts as passed: its identifier is recorded as exported.  One that
/// was not whole has its files removed, and its message is sent again.  Every message passed, answered or
/// readdressed is known again: a packet's message (still in ScratchDir) in
/// EarlierRun.PassedEarlier, a stored one in EarlierRun.StoredEarlier ("MAIL " + data file,
/// "NOTICE " + notice word, "COPY " + node).  The journal goes on for this run.
void TakeUpLeftMail();

/// At the end of the export direction, once no mail is written any more: the duplicate
/// history saved (SaveDuplicateHistory), so the mails are known as passed without it, then
/// the journal removed, unless a stored message could not be marked or deleted
/// (NetmailRun.LeftUnmarked): then it stays for the next run to finish that message.
/// Nothing when there is no journal.
void CloseMailJournal();

}  // namespace vorkel::exporting
