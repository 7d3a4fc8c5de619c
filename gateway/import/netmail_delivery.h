// An article's netmail parts made visible together, once: temporary files, a journal, renames.
#pragma once
#include <string>

namespace vorkel::importing {

/// The journal of the netmail parts in NetmailDir.  Lines (safe_files.h): "0 article n.TMP"
/// before a part's temporary file is made, "1 article" once all its parts are whole.
inline constexpr const char* kNetmailJournalName = "VRKMAIL.JNL";
std::string NetmailJournalPath();

/// Writes part `part` (1 first) of Article as NetmailDir + "n.TMP": the first part takes the
/// next "*.MSG" number, each further part the number after its previous one.  The journal
/// names the file before it is made; the file is whole or absent.  path is the file's path.
/// Returns the status (the journal's or the file's) and sets ErrorStatus.
int WriteNetmailPart(const std::string& bytes, int part, std::string& path);

/// All parts whole: the journal says so.  Returns the status and sets ErrorStatus.
int JournalNetmailWhole();

/// Then each "n.TMP" is renamed "n.MSG" (the next free number when that is taken).  Returns
/// the status, failedPath naming the part whose rename failed (the next run renames it).
int RenameNetmailParts(std::string& failedPath);

/// Removes the article's temporary parts written so far, and the journal (every article it
/// names before this one is delivered whole).
void TakeBackNetmailParts();

/// For the next run, before the intake: the parts of a journaled article that were whole are
/// renamed into place and the article deleted; parts of an article never journaled whole are
/// removed; then the journal.  Returns 0 or the status of the step that failed, whose path is
/// failedPath.
int SettleNetmailJournal(std::string& failedPath);

/// At the end of the run's articles: every article the journal names is delivered.
void EndNetmailJournal();

}  // namespace vorkel::importing
