// Writing the text lists whole.
#pragma once
#include <string>
#include <string_view>

namespace vorkel::lists {

/// Replaces file's contents with data: written whole to a temporary file beside it first, so
/// a failing write leaves the old file untouched.  Returns the status (also in ErrorStatus).
int ReplaceFileContents(const std::string& file, std::string_view data);

}  // namespace vorkel::lists
