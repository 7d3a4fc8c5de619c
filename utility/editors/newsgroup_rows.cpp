// Reading, showing and typing the newsgroup table's rows in its editor.
#include "utility/editors/newsgroup_rows.h"

#include <fmt/format.h>
#include <algorithm>

#include "common/lists/newsgroup_table.h"
#include "common/text/ascii_text.h"
#include "utility/editors/row_text.h"

namespace vorkel::editors {
namespace {

// Converts between the table file's text and the rows its editor shows and stores.
// ReadNewsgroupRows normalises the parsed rows, then checks the raw text for anything the editor
// would lose, and fills rows only when both the size and the lines pass. An outbound field is kept
// with a leading blank: "yes" becomes " YES", "maybe" becomes " NO", and an empty field stays a
// single blank.
std::string EditorOutbound(std::string_view field) {
  std::string outbound = " " + text::UpperCased(text::WithoutTrailingBlanks(field));
  if (std::string_view(" YES NO").find(outbound) == std::string_view::npos) outbound = " NO";
  return outbound;
}

// The line number (from 1) of the first row the editor would not write back as it is, 0
// when there is none.
std::size_t FirstLineNotHeldWhole(std::string_view data) {
  const std::vector<std::string_view> lines = text::SplitLines(data);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::size_t pos = 0;
    std::string field;
    for (int n = 1; lists::ReadTableField(lines[i], pos, field); ++n) {
      // A field that reaches the limit may have been cut there, so it counts as too long. Empty
      // fields after the third are let through, and i + 1 turns the index into a line number from
      // 1.
      if (field.size() >= lists::kTableFieldLimit || (n > 3 && !field.empty())) return i + 1;
    }
  }
  return 0;
}

}  // namespace

bool ReadNewsgroupRows(std::string_view data, const std::string& path, NewsgroupRows& rows,
                       std::string& refusal) {
  rows = NewsgroupRows{};
  std::vector<lists::NewsgroupRow> read = lists::ParseNewsgroupTable(data);
  int count = 0;
  for (std::size_t i = 0; i < read.size(); ++i) {
    lists::NewsgroupRow& row = read[i];
    row = {text::UpperCased(text::WithoutTrailingBlanks(row.tag)),
           text::LowerCased(text::WithoutTrailingBlanks(row.newsgroup)),
           EditorOutbound(row.outbound)};
    // Tagless rows in the middle stay in the list, those at the end do not: tags A, none, B, none
    // give a count of 3.
    if (!row.tag.empty()) count = static_cast<int>(i) + 1;
  }
  if (count > kListCapacity) {
    refusal = fmt::format("< {} holds {} rows: the editor takes at most {} >", path, count,
                          kListCapacity);
    return false;
  }
  if (const std::size_t line = FirstLineNotHeldWhole(data); line != 0) {
    refusal = fmt::format("< {} line {} has more than three fields or one too long >", path, line);
    return false;
  }
  // One place more than was read, for the header; SetCount then adds the slot if it is still
  // lacking. Three tagged rows give 4 entries here and 5 after it.
  rows.entries.resize(read.size() + 1);
  std::move(read.begin(), read.end(), rows.entries.begin() + 1);
  rows.SetCount(count);
  rows.entries[0] = {"NET'S TAG-NAME", "INTERNET NEWSGROUPS", "OUTBOUND"};
  return true;
}

std::string NewsgroupRowText(const lists::NewsgroupRow& row) {
  // With the leading blank this fills the 76-column bar (1+18+5+35+5+11 = 75, one short), and puts
  // the fields at columns 4, 27 and 67, under their headings.
  return FieldRow({{row.tag, 18, 5}, {row.newsgroup, 35, 5}, {row.outbound, 11, 0}});
}

std::string TypedTag(const std::string& typed) {
  std::string tag = text::UpperCased(typed);
  std::replace(tag.begin(), tag.end(), ' ', '_');
  return tag;
}

}  // namespace vorkel::editors
