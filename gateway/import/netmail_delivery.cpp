// Netmail parts under temporary names until the article is whole, so a stop never sends a part
// twice.
#include "gateway/import/netmail_delivery.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "common/support/directory_scan.h"
#include "common/support/file_ops.h"
#include "common/support/safe_files.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/import/article_state.h"

namespace vorkel::importing {

namespace {

using support::Cfg;

// Delivers one article's netmail in stages: WriteNetmailPart journals and writes each n.TMP,
// JournalNetmailWhole records that the set is complete, and RenameNetmailParts then gives the
// parts their .MSG names. Article carries the first part's number and the part paths between these
// calls. After a stop, SettleNetmailJournal replays the journal, and the presence of the whole
// record decides whether leftover parts are renamed or deleted.
constexpr int kPartPending = 0;
constexpr int kArticleWhole = 1;

// from_chars stops at the first character that is not a digit, so "57.MSG" gives 57; a name
// without leading digits leaves 0.
int NumberOf(const std::string& name) {
  int number = 0;
  std::from_chars(name.data(), name.data() + name.size(), number);
  return number;
}

// n.TMP to n.MSG, or to the next free number when another program took that name.
int RenameIntoMessage(const std::string& temporary) {
  std::string name = support::ReplaceExtension(temporary, "MSG");
  return support::RenameIntoPlace(Cfg.NetmailDir + temporary, Cfg.NetmailDir, name, "*.MSG", 1);
}

std::string NameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

std::string NetmailJournalPath() { return Cfg.NetmailDir + kNetmailJournalName; }

int WriteNetmailPart(const std::string& bytes, int part, std::string& path) {
  std::string name;
  if (part == 1) {
    name = "*.MSG";
    int width = 1;
    support::NextFileName(Cfg.NetmailDir, name, width);
    // Kept in Article because later parts count on from it, so part 1 has to be written first.
    Article.NetmailNumber = NumberOf(name);
  }
  // With a first number of 57, part 3 becomes 59.TMP.
  name = std::to_string(Article.NetmailNumber + part - 1) + ".TMP";
  path = Cfg.NetmailDir + name;
  // Journaled before the file exists: a stop in between leaves a line without a file, which
  // SettleNetmailJournal skips. The other order could leave a .TMP that no line names.
  const int journaled = support::JournalDelivered(NetmailJournalPath(), kPartPending,
                                                  Article.ArticleName + " " + name);
  if (journaled != 0) {
    // The caller gets the path of the file that failed, here the journal and not the part.
    path = NetmailJournalPath();
    return journaled;
  }
  return support::WriteNewFile(path, bytes);
}

int JournalNetmailWhole() {
  return support::JournalDelivered(NetmailJournalPath(), kArticleWhole, Article.ArticleName);
}

int RenameNetmailParts(std::string& failedPath) {
  for (const std::string& path : Article.NetmailPaths) {
    // The first failure ends the loop. Parts renamed before it have no .TMP left, so settling the
    // journal later passes over them.
    const int status = RenameIntoMessage(NameOf(path));
    if (status != 0) {
      failedPath = path;
      return status;
    }
  }
  return 0;
}

void TakeBackNetmailParts() {
  for (const std::string& path : Article.NetmailPaths)
    if (support::ExactFileExists(path)) support::DeleteFile(path);
  EndNetmailJournal();
}

int SettleNetmailJournal(std::string& failedPath) {
  const std::vector<support::JournalEntry> journal = support::ReadJournal(NetmailJournalPath());
  // Collected in a pass of its own, because an article's part lines come before its whole line and
  // their treatment depends on it.
  std::vector<std::string> whole;
  for (const support::JournalEntry& entry : journal)
    if (entry.length == kArticleWhole) whole.push_back(entry.name);
  for (const support::JournalEntry& entry : journal) {
    // The length field holds the record kind here, not a file size.
    if (entry.length != kArticleWhole && entry.length != kPartPending) continue;
    // A part entry "A12 57.TMP" gives "A12". A whole entry has no blank, so find returns npos and
    // the full name is kept.
    const std::string article = entry.name.substr(0, entry.name.find(' '));
    const bool delivered = std::find(whole.begin(), whole.end(), article) != whole.end();
    if (entry.length == kArticleWhole) {
      // The whole line follows its part lines, so the article is deleted after its parts are
      // renamed; a failed rename returns first and leaves the article in place.
      failedPath = Cfg.InternetInDir + article;
    } else {
      const std::string temporary = entry.name.substr(entry.name.find(' ') + 1);
      failedPath = Cfg.NetmailDir + temporary;
      if (!support::ExactFileExists(failedPath)) continue;
      const int status = delivered ? RenameIntoMessage(temporary) : support::DeleteFile(failedPath);
      if (status != 0) return status;
      continue;
    }
    if (support::ExactFileExists(failedPath) && support::DeleteFile(failedPath) != 0)
      return support::Status.ErrorStatus;
  }
  // The journal goes last, so a failure above leaves it for another run, which skips the parts
  // already dealt with.
  failedPath = NetmailJournalPath();
  if (support::FileExists(failedPath) && support::DeleteFile(failedPath) != 0)
    return support::Status.ErrorStatus;
  return 0;
}

void EndNetmailJournal() { support::RemoveKeptFile(NetmailJournalPath()); }

}  // namespace vorkel::importing
