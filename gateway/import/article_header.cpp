// Reading and checking the header of each article, key by key.
#include "gateway/import/article_header.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "common/fidonet/fidonet_state.h"
#include "common/lists/blocking_list.h"
#include "common/lists/list_text.h"
#include "common/lists/newsgroup_table.h"
#include "common/support/abort_check.h"
#include "common/support/console.h"
#include "common/support/settings.h"
#include "common/text/ascii_text.h"
#include "gateway/import/article_checks.h"
#include "gateway/import/article_date.h"
#include "gateway/import/article_failure.h"
#include "gateway/import/article_state.h"
#include "gateway/import/bad_characters.h"
#include "gateway/import/body_decoding.h"
#include "gateway/import/bundling.h"
#include "gateway/import/fido_charset_text.h"
#include "gateway/import/header_words.h"
#include "gateway/import/internet_address.h"
#include "gateway/import/leading_number.h"
#include "gateway/import/message_build.h"
#include "gateway/shared/left_files.h"
#include "platform/platform.h"

namespace vorkel::importing {

namespace {

using fidonet::Fido;
using support::Cfg;

constexpr std::int64_t kMinFreeBytes = 75'000;
constexpr std::int64_t kMinFreeText = 2'000;
// The import holds an article's line, its part and the part's message in memory, so an
// article file beyond this (a 2 GB line, a mail with a huge attachment) is set aside unread.
constexpr std::int64_t kMaxArticleBytes = 8 * 1024 * 1024;

void OnControl(std::string_view, std::string_view) {
  FailArticle("CTL", " InterNet Control message");
}

void OnLines(std::string_view, std::string_view value) {
  Article.LineCount = static_cast<int>(LeadingNumber(value));
}

void OnDate(std::string_view, std::string_view value) {
  Fido.Header.dateTime = ParseArticleDate(value);
}

void OnNewsgroups(std::string_view, std::string_view value) {
  Article.IsMail = 0;
  const int row = lists::RouteNewsgroups(value);
  const auto& table = lists::Lists.NewsgroupTable;
  if (row < 1 || static_cast<std::size_t>(row) > table.size()) {
    FailArticle("RTE", "Does not match echo assignments!");
    Article.AreaTag.clear();
    Article.SetAsideNow = true;
    return;
  }
  const lists::NewsgroupRow& found = table[static_cast<std::size_t>(row - 1)];
  Article.AreaTag = found.tag;
  Article.Newsgroup = found.newsgroup;
  Article.ExportNote = found.outbound == "YES" ? "" : kExportNote;
}

void OnOrganization(std::string_view, std::string_view value) {
  Article.Organization = ImportHeaderText(value);
  std::replace(Article.Organization.begin(), Article.Organization.end(), '\t', ' ');
}

void OnSubject(std::string_view, std::string_view raw) {
  const std::string decoded = ImportHeaderText(raw);
  std::string_view value = decoded;
  if (text::UpperCased(value.substr(0, 3)) == "RE:") {
    value.remove_prefix(3);
    value = text::WithoutLeadingBlanks(value);
  }
  fidonet::SetField(Fido.Header.subject, FittingField(value, fidonet::kSubjectChars));
}

void OnSummary(std::string_view line, std::string_view) {
  Article.SummaryLine = ImportHeaderText(line);
}

void OnSender(std::string_view, std::string_view value) {
  if (!Article.SenderName.empty()) return;
  InternetAddress sender = SplitInternetAddress(ImportHeaderText(value));
  Article.SenderName = sender.name;
  Article.SenderAddress = sender.address;
  std::optional<std::string> blocked;
  if (!sender.name.empty()) blocked = lists::IsBlocked(sender.name);
  if (!blocked) blocked = lists::IsBlocked(sender.address);
  if (blocked) FailArticle("TWT", *blocked);
}

void OnRecipient(std::string_view, std::string_view value) {
  InternetAddress recipient = SplitInternetAddress(ImportHeaderText(value));
  Article.RecipientName = recipient.name;
  Article.RecipientAddress = recipient.address;
}

void OnInReplyTo(std::string_view, std::string_view value) {
  Article.InReplyTo = value;
  if (!Article.RecipientName.empty()) return;
  InternetAddress recipient = SplitInternetAddress(value);
  Article.RecipientName = recipient.name;
  Article.RecipientAddress = recipient.address;
}

void OnMessageId(std::string_view, std::string_view value) {
  Article.WrittenMessageId = value.size() < 2 ? "" : value.substr(1, value.size() - 2);
  Article.MessageId = text::LowerCased(Article.WrittenMessageId);
}

void OnReferences(std::string_view, std::string_view value) { Article.References = value; }

void OnContentType(std::string_view, std::string_view value) { Article.ContentType = value; }

void OnTransferEncoding(std::string_view, std::string_view value) {
  Article.TransferEncoding = value;
}

struct HeaderKey {
  std::string_view key;  // upper case, with its ":"
  void (*handle)(std::string_view line, std::string_view value);
};

constexpr HeaderKey kHeaderTable[] = {
    {"CONTROL:", OnControl},
    {"LINES:", OnLines},
    {"DATE:", OnDate},
    {"NEWSGROUPS:", OnNewsgroups},
    {"ORGANIZATION:", OnOrganization},
    {"SUBJECT:", OnSubject},
    {"SUMMARY:", OnSummary},
    {"FROM:", OnSender},
    {"REPLY-TO:", OnSender},
    {"TO:", OnRecipient},
    {"IN-REPLY-TO:", OnInReplyTo},
    {"MESSAGE-ID:", OnMessageId},
    {"REFERENCES:", OnReferences},
    {"CONTENT-TYPE:", OnContentType},
    {"CONTENT-TRANSFER-ENCODING:", OnTransferEncoding},
};

constexpr std::size_t kLongestKey = [] {
  std::size_t longest = 0;
  for (const HeaderKey& entry : kHeaderTable) longest = std::max(longest, entry.key.size());
  return longest;
}();

// Folded lines are joined to the line they continue for the values that need them whole: a
// content type's parameters, the references of a reply, and encoded words split over lines (a value
// without encoded words keeps only its first line, as it always has).
constexpr std::string_view kAlwaysUnfolded[] = {
    "CONTENT-TYPE:", "CONTENT-TRANSFER-ENCODING:", "REFERENCES:"};
constexpr std::string_view kUnfoldedWords[] = {
    "FROM:", "REPLY-TO:", "TO:", "SUBJECT:", "ORGANIZATION:"};

bool ContinuesHeaderLine(std::string_view held, std::string_view line) {
  if (line.empty() || (line[0] != ' ' && line[0] != '\t')) return false;
  const std::size_t colon = held.find(':');
  if (colon == std::string_view::npos || colon + 1 > kLongestKey) return false;
  const std::string key = text::UpperCased(held.substr(0, colon + 1));
  for (std::string_view always : kAlwaysUnfolded)
    if (key == always) return true;
  const bool words =
      held.find("=?") != std::string_view::npos && line.find("=?") != std::string_view::npos;
  for (std::string_view word : kUnfoldedWords)
    if (key == word) return words;
  return false;
}

void HandleHeaderLine(std::string_view line) {
  // The FidoNet text must not carry what the body test would refuse.
  if (HoldsBadCharacter(line)) {
    FailArticle("BAD", "Contains bad characters!");
  }
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon + 1 > kLongestKey) return;  // no key we know
  const std::string key = text::UpperCased(line.substr(0, colon + 1));
  std::string_view value = line.substr(colon + 1);
  value = text::WithoutLeadingBlanks(value);
  for (const HeaderKey& entry : kHeaderTable) {
    if (entry.key == key) {
      entry.handle(line, value);
      return;
    }
  }
}

/// The memory test of a header line: the article's figures less what its reader holds now
/// (the kernel is not read per line).
bool MemoryIsShort() {
  const auto held = static_cast<std::int64_t>(Article.Reader.Cursor().BufferedBytes());
  return Article.FreeBytes - held < kMinFreeBytes || Article.FreeText - held < kMinFreeText;
}

/// The kernel's memory figures.  Reading them costs as much as a small file, so they are
/// read for the first article and then again every kArticlesPerMemoryReading articles; each
/// article's test takes off what the article itself holds.
struct MemoryReading {
  std::int64_t freeBytes = 0;
  std::int64_t freeText = 0;
};

constexpr std::size_t kArticlesPerMemoryReading = 32;

MemoryReading ReadMemory() {
  const platform::MemoryFigures figures = platform::Use().memory->Figures();
  return {figures.freeBytes, figures.freeText};
}

void ReadArticleHeader(const MemoryReading& reading) {
  Article.Reader.Open(Cfg.InternetInDir + Article.ArticleName);
  Article.FreeBytes = reading.freeBytes;
  Article.FreeText = reading.freeText;
  support::ShowMemoryFigures(Article.FreeBytes, Article.FreeText);
  if (Article.Reader.Status() != 0) return;
  if (Article.Reader.Size() > kMaxArticleBytes) {
    FailArticle("BAD", fmt::format("Is larger than {} MB!", kMaxArticleBytes / (1024 * 1024)));
    return;
  }
  std::string_view line;
  // A line is handled once the next one shows whether it is folded.
  std::string held;
  bool holding = false;
  const auto handleHeld = [&] {
    if (holding) HandleHeaderLine(held);
    holding = false;
  };
  while (!Article.SetAsideNow) {
    if (MemoryIsShort()) {
      handleHeld();
      if (!Article.SetAsideNow) FailArticle("BAD", "Insufficient memory available!");
      return;
    }
    if (!Article.Reader.ReadLine(line) || line.empty() || Article.Reader.Status() != 0) break;
    if (holding && ContinuesHeaderLine(held, line)) {
      held += line;
      continue;
    }
    handleHeld();
    if (Article.SetAsideNow) return;
    held.assign(line);
    holding = true;
  }
  handleHeld();
}

void ImportArticle(const std::string& name, const MemoryReading& reading) {
  Article = {};
  // Between articles no converter is in use: a cache filled by odd charsets starts again.
  if (ImportConverters.Full()) ImportConverters.Clear();
  Fido.Header = {};
  Article.ArticleName = name;
  ReadArticleHeader(reading);
  const int fileStatus = Article.Reader.Status();
  if (fileStatus != 0) {
    // A file error is no bad content: a held article, or one unreadable now, waits.
    shared::ReportLeftForNextRun(Cfg.InternetInDir + name, fileStatus);
    return;
  }
  if (!Article.Failed) {
    CheckArticle();
    if (!Article.Failed) {
      PrepareArticleBody();
      BuildMessages();
      return;
    }
  }
  SetArticleAside();
}

}  // namespace

void ProcessArticles(std::vector<std::string>& listing, int count) {
  const std::size_t last = std::min(listing.size(), static_cast<std::size_t>(std::max(count, 0)));
  MemoryReading reading;
  for (std::size_t i = 0; i < last; ++i) {
    support::AbortCheckpoint();
    if (i % kArticlesPerMemoryReading == 0) reading = ReadMemory();
    ImportArticle(listing[i], reading);
  }
  FinishImport();
}

}  // namespace vorkel::importing
