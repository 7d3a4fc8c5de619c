// ASCII text handling for every folder: letter case, blanks, NUL ends and lines.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorkel::text {

// Case changes touch the ASCII letters only, whatever the locale: every other byte, those
// from 128 up included, keeps its value (the C library's toupper does that only under the
// C and UTF-8 locales).

/// c lower-cased when it is one of A to Z; any other byte as it is.
constexpr char LowerCased(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
/// c upper-cased when it is one of a to z; any other byte as it is.
constexpr char UpperCased(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string LowerCased(std::string_view text);
std::string UpperCased(std::string_view text);
/// Are a and b the same text, ASCII letters compared without their case?
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// Blanks are ' ' only: tabs, NULs and every other byte are text.  The results are views of
// the argument, valid as long as it is.

std::string_view WithoutLeadingBlanks(std::string_view text);
std::string_view WithoutTrailingBlanks(std::string_view text);
/// Without leading and trailing blanks.
std::string_view TrimmedBlanks(std::string_view text);

/// The text before its first NUL (all of it when it holds none).
std::string_view CutAtNul(std::string_view text);

/// text with each control byte (0 to 31 and 127) written as "\x" and two upper-case hex
/// digits ("\x1B"), so that a name read from a directory cannot steer the terminal or the
/// log's lines; every other byte, those from 128 up included, as it is.
std::string EscapedControls(std::string_view text);

/// The lines of data: CR LF, a lone LF and a lone CR each end one line (so "\n\r" is two
/// ends).  A last line without an end counts; an end at the very end of data starts no
/// further line, and empty data has no lines.
std::vector<std::string_view> SplitLines(std::string_view data);

/// The number of LF bytes in text; a CR alone ends no line here.
std::size_t CountLineEnds(std::string_view text);

}  // namespace vorkel::text
