// Text helpers of the list files: ASCII case, trailing blanks, lines.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorkel::lists {

/// c lower-cased when it is an ASCII capital.
constexpr char Folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
/// ASCII letters only; other bytes are kept.
std::string LowerCased(std::string_view text);
std::string UpperCased(std::string_view text);
/// text without its trailing blanks (tabs are kept).
std::string WithoutTrailingBlanks(std::string_view text);
/// The lines of data, split at CR LF, LF or CR; a last line without an end counts, an end at
/// the very end of data gives no further empty line.
std::vector<std::string_view> SplitLines(std::string_view data);

/// Replaces file's contents with data: written whole to a temporary file beside it first, so
/// a failing write leaves the old file untouched.  Returns the status (also in ErrorStatus).
int ReplaceFileContents(const std::string& file, std::string_view data);

}  // namespace vorkel::lists
