// PC wildcard matching.
#include "platform/wildcard.h"

#include "common/text/ascii_text.h"

namespace vorkel::platform {

namespace {

bool SameLetter(char a, char b) { return text::UpperCased(a) == text::UpperCased(b); }

// One part (name or extension): "*" takes any run, "?" one character, or none when only "?"
// and "*" remain (the PC rule: "BATCH??.D" finds "BATCH1.D").
bool MatchesPart(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return text.empty();
  if (pattern.front() == '*') {
    for (std::size_t skip = 0; skip <= text.size(); ++skip)
      if (MatchesPart(text.substr(skip), pattern.substr(1))) return true;
    return false;
  }
  if (pattern.front() == '?') {
    if (!text.empty() && MatchesPart(text.substr(1), pattern.substr(1))) return true;
    return pattern.find_first_not_of("?*") == std::string_view::npos && text.empty();
  }
  return !text.empty() && SameLetter(text.front(), pattern.front()) &&
         MatchesPart(text.substr(1), pattern.substr(1));
}

struct Parts {
  std::string_view name;
  std::string_view extension;
};

// Split at the last dot; a name without a dot has an empty extension.
Parts Split(std::string_view text) {
  std::size_t dot = text.rfind('.');
  if (dot == std::string_view::npos) return {text, {}};
  return {text.substr(0, dot), text.substr(dot + 1)};
}

}  // namespace

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  Parts n = Split(name);
  Parts p = Split(pattern);
  return MatchesPart(n.name, p.name) && MatchesPart(n.extension, p.extension);
}

}  // namespace vorkel::platform
