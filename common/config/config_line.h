// One line of VORKEL.CFG taken apart: its key and the forms of its value.
#pragma once
#include <string>
#include <string_view>

namespace vorkel::config {

inline constexpr std::size_t kKeyLength = 6;

struct ConfigLine {
  std::string key;            // the first six bytes; empty when the line is shorter
  std::string plain;          // the value, blanks trimmed, comment cut off
  std::string directoryForm;  // plain with a final "\" unless empty or already ending in one
  std::string upper;          // plain in upper case (ASCII letters only)
};

/// The value is everything after the first ":" (the whole line when there is none), with
/// leading and trailing blanks removed, then cut before its first ";" and trailing blanks
/// removed again.  Only blanks are trimmed: tabs and any other byte stay in the value.
/// A "/" at the end also counts as a final separator for the directory form.
ConfigLine SplitConfigLine(std::string_view line);

}  // namespace vorkel::config
