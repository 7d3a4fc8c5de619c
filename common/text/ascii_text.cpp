// ASCII text handling: letter case, blanks, NUL ends and lines.
#include "common/text/ascii_text.h"

#include <algorithm>
#include <cstring>

namespace vorkel::text {

// Goes byte by byte, so the result has the length of text and a position found in it holds in text
// too: FindKey in address_lines.cpp relies on that.
std::string LowerCased(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = LowerCased(c);
  return result;
}

std::string UpperCased(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpperCased(c);
  return result;
}

// The sizes are compared first because std::equal takes no end for b: with a shorter b it would
// read past it.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerCased(x) == LowerCased(y);
         });
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
  // With no other byte than blanks the search gives npos; min turns that into the full size, as
  // remove_prefix may not go past the end.
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(' ')));
  return text;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  // The empty result is still a view into the argument. "ab  " has its last other byte at 1, so
  // two bytes stay.
  return last == std::string_view::npos ? text.substr(0, 0) : text.substr(0, last + 1);
}

std::string_view TrimmedBlanks(std::string_view text) {
  return WithoutTrailingBlanks(WithoutLeadingBlanks(text));
}

std::string_view CutAtNul(std::string_view text) { return text.substr(0, text.find('\0')); }

std::vector<std::string_view> SplitLines(std::string_view data) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < data.size()) {
    std::size_t end = data.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = data.size();
    lines.push_back(data.substr(start, end - start));
    start = end;
    // CR is tested before LF, so CR LF goes as one end while the second LF of "a\r\n\nb" is left
    // to give an empty line.
    if (start < data.size() && data[start] == '\r') ++start;
    if (start < data.size() && data[start] == '\n') ++start;
  }
  return lines;
}

// memchr strides over whole lines where a count by the byte tests every one: the bodies
// counted run to megabytes.
std::size_t CountLineEnds(std::string_view text) {
  std::size_t count = 0;
  const char* const end = text.data() + text.size();
  // Stepping past each LF found keeps it from being counted twice; after a final LF the length is
  // 0 and memchr finds nothing.
  for (const char* at = text.data();; ++at, ++count) {
    at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
    if (at == nullptr) return count;
  }
}

std::string EscapedControls(std::string_view text) {
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    // Where char is signed, bytes from 128 up would be negative and pass for control bytes.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte != 127) {
      escaped += c;
      continue;
    }
    escaped += "\\x";
    // The high half comes first: 0x1B gives 1, then 11, which is "B".
    escaped += kHexDigits[byte >> 4];
    escaped += kHexDigits[byte & 15];
  }
  return escaped;
}

}  // namespace vorkel::text
