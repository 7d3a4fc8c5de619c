// Reading, showing and typing the blocking list's entries in its editor.
#include "utility/editors/blocking_rows.h"

#include <fmt/format.h>
#include <algorithm>

#include "common/lists/blocking_list.h"
#include "common/text/ascii_text.h"
#include "utility/editors/row_text.h"

namespace vorkel::editors {
namespace {

// Turns the blocking list's file text into numbered rows, and single entries into screen rows or
// their stored form. Items cuts the text at commas and line ends, and ReadBlockingRows arranges
// the pieces so that index 0 is the header and the entries follow from 1.
constexpr std::string_view kHeaderStart = "NAMES";

std::vector<std::string> Items(std::string_view data) {
  std::vector<std::string> items;
  for (std::string_view line : text::SplitLines(data)) {
    for (std::size_t start = 0;;) {
      // Without a further comma the item runs to the line's end. "a,,b" gives "a", an empty item
      // and "b".
      const std::size_t comma = std::min(line.find(',', start), line.size());
      items.emplace_back(text::TrimmedBlanks(line.substr(start, comma - start)));
      if (comma == line.size()) break;
      start = comma + 1;
    }
  }
  return items;
}

}  // namespace

bool ReadBlockingRows(std::string_view data, const std::string& path, BlockingRows& rows,
                      std::string& refusal) {
  rows = BlockingRows{};
  std::vector<std::string> items = Items(data);
  int count = 0;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (!items[i].empty()) count = static_cast<int>(i);
  // An empty first item holds nothing to keep.
  if (!items.empty() && !items[0].empty() && !items[0].starts_with(kHeaderStart)) {
    // Items X, A, B without a header have count 2: X is copied to index 3, count becomes 3, and
    // the fixed header later overwrites index 0.
    items.insert(items.begin() + count + 1, items[0]);
    ++count;
  }
  if (count > kListCapacity) {
    refusal = fmt::format("< {} holds {} entries: the editor takes at most {} >", path, count,
                          kListCapacity);
    return false;
  }
  if (!items.empty()) rows.entries = std::move(items);
  rows.SetCount(count);
  rows.entries[0] = lists::kBlockingHeader;
  return true;
}

std::string BlockingRowText(const std::string& entry) {
  const std::string shown = entry.starts_with('@') ? std::string(10, ' ') + entry : entry;
  return FieldRow({{shown, 58, 0}});
}

std::string TypedBlockingEntry(const std::string& typed) {
  // Leading blanks go first, or they would become dots: " A B@C" ends as "a.b@c".
  std::string entry(text::WithoutLeadingBlanks(typed));
  if (entry.find('@') != std::string::npos) {
    entry = text::LowerCased(entry);
    std::replace(entry.begin(), entry.end(), ' ', '.');
  }
  return entry;
}

}  // namespace vorkel::editors
