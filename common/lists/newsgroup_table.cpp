// The newsgroup table: its field syntax, loading, lookup and the utility's layout.
#include "common/lists/newsgroup_table.h"

#include <fmt/format.h>

#include <algorithm>

#include "common/lists/list_text.h"
#include "common/support/file_ops.h"
#include "common/support/status.h"
#include "common/text/ascii_text.h"

namespace vorkel::lists {
namespace {

// Turns the comma-separated table file into normalized rows in the shared Lists, and answers
// lookups from them. Loading parses each line field by field, folds case and drops rows without a
// tag; both lookups then run the same scan and differ only in the test that ends it. Row numbers
// given out start at 1, with 0 for no row, and hold until the next load. Writing works from the
// caller's rows and leaves Lists alone.
constexpr std::size_t kTagWidth = 15;
constexpr std::size_t kNewsgroupWidth = 25;

// Bytes past the limit are dropped while the caller goes on scanning, so an overlong field does
// not shift the ones after it.
void Keep(std::string& field, char c) {
  if (field.size() < kTableFieldLimit) field += c;
}

NewsgroupRow NormalForm(const NewsgroupRow& row) {
  return {text::UpperCased(text::WithoutTrailingBlanks(row.tag)),
          text::LowerCased(text::WithoutTrailingBlanks(row.newsgroup)),
          text::UpperCased(text::WithoutTrailingBlanks(row.outbound))};
}

std::string TableLine(const std::string& tag, const std::string& newsgroup,
                      const std::string& outbound) {
  // The widths pad but never cut. The padding and tabs do not survive loading: ReadTableField
  // skips leading ones and NormalForm drops trailing blanks.
  return fmt::format("{:<{}}, \t{:<{}}, \t{}\r\n", tag, kTagWidth, newsgroup, kNewsgroupWidth,
                     outbound);
}

}  // namespace

bool ReadTableField(std::string_view line, std::size_t& pos, std::string& field) {
  field.clear();
  // With "a,b" the second field leaves pos at 4, past the size of 3, so a third read fails; with
  // "a," pos equals the size and one more empty field is read.
  if (pos > line.size()) return false;
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  std::size_t end = pos;
  if (pos < line.size() && line[pos] == '"') {
    // Commas between quotes belong to the field, and a missing closing quote takes the rest of the
    // line.
    end = line.find('"', pos + 1);
    if (end == std::string_view::npos) end = line.size();
    for (std::size_t i = pos + 1; i < end; ++i) Keep(field, line[i]);
    end = line.find(',', end);  // what follows the closing quote up to the comma is dropped
    if (end == std::string_view::npos) end = line.size();
  } else {
    end = line.find(',', pos);
    if (end == std::string_view::npos) end = line.size();
    for (std::size_t i = pos; i < end; ++i) Keep(field, line[i]);
  }
  pos = end + 1;  // past the comma; past the end of the line when there was none
  return true;
}

std::vector<NewsgroupRow> ParseNewsgroupTable(std::string_view data) {
  std::vector<NewsgroupRow> rows;
  const std::vector<std::string_view> lines = text::SplitLines(data);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    NewsgroupRow row;
    std::size_t pos = 0;
    // The results can be ignored: a read past the end still clears its field, so a short line
    // gives empty ones.
    ReadTableField(lines[i], pos, row.tag);
    ReadTableField(lines[i], pos, row.newsgroup);
    ReadTableField(lines[i], pos, row.outbound);
    rows.push_back(std::move(row));
  }
  return rows;
}

void LoadNewsgroupTable(const std::string& file) {
  Lists.NewsgroupTable.clear();
  Lists.NewsgroupCount = 0;
  std::string data;
  if (support::ReadWholeFile(file, data) == 0) {
    for (const NewsgroupRow& row : ParseNewsgroupTable(data)) {
      if (Lists.NewsgroupCount == kNewsgroupCapacity) break;
      NewsgroupRow normal = NormalForm(row);
      // Skipped rows do not use up capacity, and later rows move up, so row numbers can differ
      // from line numbers.
      if (normal.tag.empty()) continue;
      Lists.NewsgroupTable.push_back(std::move(normal));
      ++Lists.NewsgroupCount;
    }
  }
  support::Status.ErrorStatus = 0;
}

namespace {

using StopTest = bool (*)(std::string_view key, std::string_view newsgroup);

void ScanNewsgroupTable(std::string_view key, StopTest stops, std::string& result, int& row) {
  result.clear();
  row = 0;
  if (key.empty()) return;
  int lastExported = 0;
  for (int n = 1; n <= Lists.NewsgroupCount; ++n) {
    const NewsgroupRow& entry = Lists.NewsgroupTable[n - 1];
    // The tag is compared exactly and is stored in upper case, so a lower-case key matches no tag.
    if (entry.tag == key && entry.outbound == "YES") {
      if (!result.empty()) result += ',';
      result += entry.newsgroup;
      lastExported = n;
    }
    // Tested after collecting, so the row that ends the scan can still add its own newsgroup; rows
    // not exported can end it too.
    if (stops(key, entry.newsgroup)) {
      row = n;
      break;
    }
  }
  // An exported tag match outranks the stopping row: matches at 2 and 5 with a stop at 7 give row
  // 5.
  if (lastExported != 0) row = lastExported;
}

bool OccursIn(std::string_view key, std::string_view newsgroup) {
  return key.find(newsgroup) != std::string_view::npos;
}

std::string_view WithoutBlanksAndTabs(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool HoldsGroupOrSubgroup(std::string_view posted, std::string_view newsgroup) {
  // An empty newsgroup would otherwise be a prefix of whatever was posted.
  if (newsgroup.empty()) return false;
  for (std::size_t start = 0; start <= posted.size();) {
    const std::size_t comma = std::min(posted.find(',', start), posted.size());
    const std::string_view name = WithoutBlanksAndTabs(posted.substr(start, comma - start));
    // The next byte must end the name or be a dot: "comp.lang" takes "comp.lang.c" but not
    // "comp.language".
    if (name.size() >= newsgroup.size() &&
        text::EqualIgnoringCase(name.substr(0, newsgroup.size()), newsgroup) &&
        (name.size() == newsgroup.size() || name[newsgroup.size()] == '.'))
      return true;
    start = comma + 1;
  }
  return false;
}

}  // namespace

void LookupNewsgroups(const std::string& key, std::string& result, int& row) {
  ScanNewsgroupTable(key, OccursIn, result, row);
}

int RouteNewsgroups(std::string_view posted) {
  std::string exported;
  int row = 0;
  ScanNewsgroupTable(posted, HoldsGroupOrSubgroup, exported, row);
  return row;
}

std::string NewsgroupTableText(const std::vector<NewsgroupRow>& rows) {
  std::string data = TableLine("NET'S TAG-NAME", "INTERNET NEWSGROUPS", "OUTBOUND");
  for (const NewsgroupRow& row : rows) {
    // Only upper-case YES, after any leading blanks, is written as YES; anything else becomes NO.
    const std::string_view outbound = text::WithoutLeadingBlanks(row.outbound);
    data += TableLine(row.tag, row.newsgroup, outbound == "YES" ? " YES" : " NO");
  }
  return data;
}

void WriteNewsgroupTable(const std::string& file, const std::vector<NewsgroupRow>& rows) {
  ReplaceFileContents(file, NewsgroupTableText(rows));
}

}  // namespace vorkel::lists
