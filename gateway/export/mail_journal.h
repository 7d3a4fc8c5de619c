// The journal of the run's mail jobs and notices: what a stopped run had passed on, for the next.
#pragma once
#include <string>
#include <vector>

namespace vorkel::exporting {

inline constexpr const char* kMailJournalName = "VRKJOBS.JNL";

/// HomeDir + kMailJournalName.
std::string MailJournalPath();

/// The message a journal line is about.
struct PassedSource {
  bool fromPacket = false;  // a packet's message (key PassedKey) or a stored one (StoredKey)
  std::string identifier;   // its export identifier: no blanks
  std::string key;
};

/// "file/identifier": a stored message, known again after a stop by its name and identifier
/// (a new message that takes a freed name has another identifier).
std::string StoredKey(const std::string& fileName, const std::string& identifier);

/// The data file dataName of source's mail job is about to be written.  Sets ErrorStatus.
int JournalMailData(const std::string& dataName, const PassedSource& source);
/// The data file of dataName is whole; its job files follow.  Sets ErrorStatus.
int JournalMailWhole(const std::string& dataName);
/// The job of dataName is whole: the transport may take it from now on.  Sets ErrorStatus.
int JournalMailSent(const std::string& dataName);
/// What was written of dataName's job is removed again: it was never sent.  Sets ErrorStatus.
int JournalMailDropped(const std::string& dataName);
/// source was answered with a notice of kind (a word without blanks).  Sets ErrorStatus.
int JournalNotice(const std::string& kind, const PassedSource& source);
/// source, a stored message, was written anew for the FidoNet node `address`.  Sets ErrorStatus.
int JournalReaddressed(const std::string& address, const PassedSource& source);

/// One thing a stopped run wrote for a message.
struct JournaledOutcome {
  enum class Kind { kMail, kNotice, kReaddressed };
  Kind kind = Kind::kMail;
  std::string detail;  // the data file name, the notice's kind word or the FidoNet address
  PassedSource source;
  bool whole = false;    // kMail: its data file was journaled whole
  bool sent = false;     // kMail: its job was journaled whole
  bool dropped = false;  // kMail: its files were removed again
};

/// The journal's complete lines, one outcome per message (a line cut by a kill is left out).
std::vector<JournaledOutcome> ReadMailJournal();

/// Closes and removes the journal: the export history that makes its mails known as passed
/// is saved.
void EndMailJournal();

}  // namespace vorkel::exporting
