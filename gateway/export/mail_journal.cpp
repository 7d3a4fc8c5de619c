// The mail journal: a line before a mail's data file, one when it is whole, one when its job
// is, one per notice and readdressed copy.
#include "gateway/export/mail_journal.h"

#include <map>

#include "common/support/safe_files.h"
#include "common/support/settings.h"

namespace vorkel::exporting {
namespace {

using Kind = JournaledOutcome::Kind;

// Keeps a text journal of what a run passed on, one line per step, opened by one of these marks.
// DATA, NOTICE and COPY lines name the source message; WHOLE, SENT and DROP lines carry only a
// data file name and refer back to an earlier DATA line. ReadMailJournal folds both sorts into one
// outcome per source line. EndMailJournal removes the journal, after which nothing of the run can
// be read back from it.
constexpr std::string_view kDataMark = "DATA";
constexpr std::string_view kWholeMark = "WHOLE";
constexpr std::string_view kSentMark = "SENT";
constexpr std::string_view kDroppedMark = "DROP";
constexpr std::string_view kNoticeMark = "NOTICE";
constexpr std::string_view kReaddressedMark = "COPY";

// "<mark> <detail> <P|S> <identifier> <key>": the key last, as a file name may hold blanks.
int JournalOutcomeLine(std::string_view mark, const std::string& detail,
                       const PassedSource& source) {
  // A packet's mail gives "DATA 0A20.DAT P <identifier> <key>". A blank inside detail or
  // identifier would shift the words after it when the line is read back.
  const std::string line = std::string(mark) + " " + detail + " " +
                           (source.fromPacket ? "P " : "S ") + source.identifier + " " +
                           source.key;
  return support::JournalDelivered(MailJournalPath(), 0, line);
}

// "<mark> <data>": a later step of the mail job of dataName.
int JournalMailStep(std::string_view mark, const std::string& dataName) {
  return support::JournalDelivered(MailJournalPath(), 0, std::string(mark) + " " + dataName);
}

// The next blank-separated word of line, which loses it and the blank after it.
std::string_view TakeWord(std::string_view& line) {
  const std::size_t blank = line.find(' ');
  const std::string_view word = line.substr(0, blank);
  // Without a blank the word is the whole rest and line becomes empty, so a missing word reads as
  // an empty one.
  line.remove_prefix(blank == std::string_view::npos ? line.size() : blank + 1);
  return word;
}

bool ParseOutcome(std::string_view mark, std::string_view line, JournaledOutcome& outcome) {
  if (mark == kDataMark) {
    outcome.kind = Kind::kMail;
  } else if (mark == kNoticeMark) {
    outcome.kind = Kind::kNotice;
  } else if (mark == kReaddressedMark) {
    outcome.kind = Kind::kReaddressed;
  } else {
    return false;
  }
  // The words are taken in the order JournalOutcomeLine writes them, each call shortening line.
  outcome.detail = TakeWord(line);
  const std::string_view origin = TakeWord(line);
  outcome.source.fromPacket = origin == "P";
  outcome.source.identifier = TakeWord(line);
  outcome.source.key = line;
  // A line that ended early shows up here as an empty key; the caller then drops the half-filled
  // outcome.
  return !outcome.detail.empty() && (origin == "P" || origin == "S") && !line.empty();
}

}  // namespace

std::string MailJournalPath() { return support::Cfg.HomeDir + kMailJournalName; }

std::string StoredKey(const std::string& fileName, const std::string& identifier) {
  return fileName + "/" + identifier;
}

int JournalMailData(const std::string& dataName, const PassedSource& source) {
  return JournalOutcomeLine(kDataMark, dataName, source);
}

int JournalMailWhole(const std::string& dataName) { return JournalMailStep(kWholeMark, dataName); }

int JournalMailSent(const std::string& dataName) { return JournalMailStep(kSentMark, dataName); }

int JournalMailDropped(const std::string& dataName) {
  return JournalMailStep(kDroppedMark, dataName);
}

int JournalNotice(const std::string& kind, const PassedSource& source) {
  return JournalOutcomeLine(kNoticeMark, kind, source);
}

int JournalReaddressed(const std::string& address, const PassedSource& source) {
  return JournalOutcomeLine(kReaddressedMark, address, source);
}

std::vector<JournaledOutcome> ReadMailJournal() {
  std::vector<JournaledOutcome> outcomes;
  // Holds indexes into outcomes, not pointers, because push_back may move the elements.
  std::map<std::string, std::size_t, std::less<>> mailByData;
  for (const support::JournalEntry& entry : support::ReadJournal(MailJournalPath())) {
    std::string_view line = entry.name;
    const std::string_view mark = TakeWord(line);
    if (mark == kWholeMark || mark == kSentMark || mark == kDroppedMark) {
      // The whole rest of the line is the data name; a step without a DATA line before it is
      // passed over.
      const auto mail = mailByData.find(line);
      if (mail == mailByData.end()) continue;
      JournaledOutcome& outcome = outcomes[mail->second];
      (mark == kWholeMark ? outcome.whole : mark == kSentMark ? outcome.sent : outcome.dropped) =
          true;
      continue;
    }
    JournaledOutcome outcome;
    if (!ParseOutcome(mark, line, outcome)) continue;
    // size() is the index that the push_back below gives this outcome. When a data name comes
    // again, later steps mark the newer mail and the older outcome stays as it was.
    if (outcome.kind == Kind::kMail) mailByData[outcome.detail] = outcomes.size();
    outcomes.push_back(std::move(outcome));
  }
  return outcomes;
}

void EndMailJournal() { support::RemoveKeptFile(MailJournalPath()); }

}  // namespace vorkel::exporting
