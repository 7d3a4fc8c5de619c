// The blocking list as its editor holds it: entries read from the file, shown, typed, written.
#pragma once
#include <string>
#include <string_view>

#include "utility/editors/text_list_rows.h"

namespace vorkel::editors {

using BlockingRows = TextListRows<std::string>;

/// The entries of a blocking list file: items ending at a comma or a line end, leading blanks
/// skipped and trailing ones dropped; the count is the last item with text.  A first item
/// that is no header (does not begin with "NAMES") becomes the last entry; the header becomes
/// the fixed one.  More than kListCapacity entries give false and why in refusal.
bool ReadBlockingRows(std::string_view data, const std::string& path, BlockingRows& rows,
                      std::string& refusal);

/// The row from column 3: the entry in 58 columns, a site ("@...") after 10 blanks.
std::string BlockingRowText(const std::string& entry);

/// A typed entry without its leading blanks; with an "@", lower-cased and every blank made ".".
std::string TypedBlockingEntry(const std::string& typed);

inline bool HasText(const std::string& entry) { return !entry.empty(); }

}  // namespace vorkel::editors
