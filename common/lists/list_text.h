// Writing the text lists whole, and the ASCII text helpers under the lists:: names that
// callers outside this folder still use.
#pragma once
#include <string>
#include <string_view>

#include "common/text/ascii_text.h"

namespace vorkel::lists {

// The blocking list and the article header reading still call these by their lists:: names.
using text::LowerCased;
using text::SplitLines;
using text::UpperCased;
using text::WithoutTrailingBlanks;

/// Replaces file's contents with data: written whole to a temporary file beside it first, so
/// a failing write leaves the old file untouched.  Returns the status (also in ErrorStatus).
int ReplaceFileContents(const std::string& file, std::string_view data);

}  // namespace vorkel::lists
