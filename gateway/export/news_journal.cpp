// The news batch journal: one line when the batch starts, one per whole article, one at the end.
#include "gateway/export/news_journal.h"

#include "common/support/safe_files.h"
#include "common/support/settings.h"

namespace vorkel::exporting {
namespace {

// Records how far the news batch got, so that a later run can tell its whole articles from a
// cut-off tail. Each entry pairs a text with a batch length, and the mark opening the text tells
// start, article and completion apart. ReadNewsJournal replays the entries in order into one
// result, where a later length replaces an earlier one. EndNewsJournal removes the file once there
// is nothing to resume.
constexpr std::string_view kBatchMark = "BATCH ";
constexpr std::string_view kArticleMark = "ARTICLE ";
constexpr std::string_view kCompleteMark = "COMPLETE";

}  // namespace

std::string NewsJournalPath() { return support::Cfg.HomeDir + kNewsJournalName; }

std::string PassedKey(const std::string& packetName, int ordinal) {
  return packetName + "/" + std::to_string(ordinal);
}

int JournalBatchStarted(const std::string& batchName) {
  return support::JournalDelivered(NewsJournalPath(), 0, std::string(kBatchMark) + batchName);
}

int JournalArticles(const std::vector<PendingArticle>& articles) {
  std::vector<support::JournalEntry> entries;
  entries.reserve(articles.size());
  for (const PendingArticle& article : articles) {
    // The length includes this article, so it is the point to cut the batch back to when no later
    // article was journaled.
    entries.push_back({article.length, std::string(kArticleMark) +
                                           PassedKey(article.packetName, article.ordinal) + "/" +
                                           article.identifier});
  }
  return support::JournalDelivered(NewsJournalPath(), entries);
}

int JournalBatchComplete(std::int64_t length) {
  return support::JournalDelivered(NewsJournalPath(), length, std::string(kCompleteMark));
}

LeftNewsBatch ReadNewsJournal() {
  LeftNewsBatch left;
  for (const support::JournalEntry& entry : support::ReadJournal(NewsJournalPath())) {
    const std::string_view line = entry.name;
    if (line.starts_with(kBatchMark)) {
      left.batchName = line.substr(kBatchMark.size());
    } else if (line.starts_with(kArticleMark)) {
      // packet/ordinal/identifier: the identifier may hold "/" itself.
      const std::string_view rest = line.substr(kArticleMark.size());
      // "A.PKT/3/x/y" splits into the key "A.PKT/3" and the identifier "x/y". Without a first
      // slash npos is passed on, since slash + 1 would wrap to 0 and search from the start.
      const std::size_t slash = rest.find('/');
      const std::size_t second = slash == std::string_view::npos ? slash : rest.find('/', slash + 1);
      // A line lacking either slash adds no article and leaves the length alone.
      if (second == std::string_view::npos) continue;
      left.articles.push_back({std::string(rest.substr(0, second)),
                               std::string(rest.substr(second + 1))});
      left.length = entry.length;
    } else if (line == kCompleteMark) {
      left.complete = true;
      left.length = entry.length;
    }
  }
  return left;
}

void EndNewsJournal() { support::RemoveKeptFile(NewsJournalPath()); }

}  // namespace vorkel::exporting
