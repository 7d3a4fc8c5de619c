// Stored netmail in NetmailDir: each message for the gateway exported as an rmail job,
// readdressed to a FidoNet user of the gateway's domain, left for the sysop, or answered.
#pragma once
#include <string>

namespace vorkel::exporting {

/// Every "*.MSG" of NetmailDir in listing order (IntakeListing; nothing without NetmailDir),
/// each with ExportStoredMessage, an abort checkpoint between two messages.
void ExportStoredNetmail();

/// One stored message, fileName in NetmailDir:
/// - read (ReadStoredMessage; a file error leaves it for the next run, a file shorter than
///   a header is reported and left); passed over silently unless its destination is UucpNode;
/// - a message a stopped run had finished writing for (EarlierRun.StoredEarlier) is only
///   marked, archived or deleted as that run would have, and logged;
/// - blocked (its line logged), KillAll (as unsent and Kill/Sent), duplicates (not Sent nor
///   Orphan), the file-attach notice, Orphan (fileName + " Has Already Been Processed."),
///   Sent, duplicate and blocked ones only logged;
/// - a to name holding anything but letters, blanks, control characters, ".", "'" and "-"
///   must be known to the InterNet address list (which gives its name), else the to-line
///   notice;
/// - the text converted with the tear line, not exported without area "NETMAIL"; address
///   lines, sender (the zone notice) and reply mapped;
/// - a reply address at the gateway's domain: readdressed to the recipient's FidoNet node
///   (a new message in NetmailDir with NetmailAttributes, the file deleted; a user of UucpNode
///   itself is left for local action, as a copy would come back); a local-action to name:
///   attributes 524; else the no-address notice without a plain mailbox, or the mail
///   job, archived when ArchiveDir is set, then deleted when Kill/Sent (and archived) or
///   marked Sent.
/// An answered message gets attributes 576.  Nothing is marked, archived or deleted before
/// what it became is whole: a failed write leaves it unsent for the next run.  The decision
/// is logged as one line.
void ExportStoredMessage(const std::string& fileName);

}  // namespace vorkel::exporting
