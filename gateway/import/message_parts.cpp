// Reading an article's body part by part and testing each part.
#include "gateway/import/message_parts.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "common/support/settings.h"
#include "gateway/import/article_failure.h"
#include "gateway/import/article_state.h"
#include "gateway/import/bad_characters.h"

namespace vorkel::importing {

namespace {

/// A line the part test would trim away entirely.
bool IsBlankLine(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\0'; });
}

void AppendBodyLine(std::string_view line) {
  Article.PartText.append(line);
  Article.PartText += '\r';
  ++Article.BodyLineCount;
  Article.PartUnits += LineUnits(line.size());
}

/// Whether anything but blank lines follows, looked at on a copy of the reader.
bool BodyTextRemains() {
  LineCursor ahead = Article.Reader.Cursor();
  std::string_view line;
  while (ahead.NextLine(line)) {
    if (!IsBlankLine(line)) return true;
  }
  return false;
}

void TrimPartText() {
  std::string& text = Article.PartText;
  const std::size_t last = text.find_last_not_of(std::string_view("\r\n \0", 4));
  if (last == std::string::npos) {
    text.clear();
    return;
  }
  text.erase(last + 1);
  text.erase(0, text.find_first_not_of(std::string_view("\r\n\0", 3)));
}

}  // namespace

int LineUnits(std::size_t length) { return static_cast<int>((length + 80) / 80); }

bool ReadPart(bool first) {
  Article.PartText.clear();
  if (first && !Article.SummaryLine.empty()) Article.PartText = Article.SummaryLine + "\r\r";
  const int maxUnits = support::Cfg.MaxMsgLines;
  std::string_view line;
  while (Article.Reader.ReadLine(line)) {
    AppendBodyLine(line);
    if (Article.PartUnits < maxUnits) continue;
    Article.PartUnits -= maxUnits;
    if (BodyTextRemains()) return true;
    // Trailing blank lines would make a last part with no text, which fails the article
    // after its earlier parts were delivered; they belong to this part instead.
    while (Article.Reader.ReadLine(line)) AppendBodyLine(line);
    return false;
  }
  return false;
}

int CountParts() {
  LineCursor ahead = Article.Reader.Cursor();
  const int maxUnits = support::Cfg.MaxMsgLines;
  int units = Article.PartUnits;
  int part = 2;
  int lastPart = 2;
  std::string_view line;
  while (ahead.NextLine(line)) {
    if (!IsBlankLine(line)) lastPart = part;
    units += LineUnits(line.size());
    if (units >= maxUnits) {
      units -= maxUnits;
      ++part;
    }
  }
  return lastPart;
}

void TestPart() {
  TrimPartText();
  const std::string& text = Article.PartText;
  if (text.empty()) FailArticle("INC", "Does not have any text!");
  if (HoldsBadCharacter(text)) {
    FailArticle("BAD", "Contains bad characters!");
  }
  const int difference = std::abs(Article.LineCount - Article.BodyLineCount);
  if (!Article.Reader.FileDone() || Article.LineCount <= 0 || difference <= 2) return;
  bool addNote = false;
  if (Article.TotalParts > 1) {
    addNote = Article.CurrentPart == Article.TotalParts;
  } else if (Article.BodyLineCount > 10 && difference < 10) {
    addNote = true;
  } else {
    FailArticle("INC", "Missing part of text!");
  }
  if (addNote && !Article.Failed) Article.PartText += std::string("\r\r") + kIncompleteNote;
}

}  // namespace vorkel::importing
