// The newsgroup table as its editor holds it: rows read from the file, shown, typed, written.
#pragma once
#include <string>
#include <string_view>

#include "common/lists/list_state.h"
#include "utility/editors/text_list_rows.h"

namespace vorkel::editors {

using NewsgroupRows = TextListRows<lists::NewsgroupRow>;

/// The rows of a table file: each row after the header in the editor's form (tag upper-cased,
/// newsgroup lower-cased, both without trailing blanks; outbound upper-cased, without trailing
/// blanks, after one blank, and " NO" unless that occurs in " YES NO"); the count is the last
/// row with a tag.  The header becomes the fixed one.  A file the editor could not write back
/// whole (more than kListCapacity rows, a line of more than three fields, a field cut at the
/// field limit) gives false and why in refusal.
bool ReadNewsgroupRows(std::string_view data, const std::string& path, NewsgroupRows& rows,
                       std::string& refusal);

/// The row from column 3: tag (18), 5 blanks, newsgroup (35), 5 blanks, outbound (11).
std::string NewsgroupRowText(const lists::NewsgroupRow& row);

/// A typed tag: every blank made "_", upper-cased.
std::string TypedTag(const std::string& typed);

/// A slot entry Undelete can bring back: one with a tag.
inline bool HasTag(const lists::NewsgroupRow& row) { return !row.tag.empty(); }

}  // namespace vorkel::editors
