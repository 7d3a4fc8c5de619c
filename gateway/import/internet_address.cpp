// Internet address header values split into a personal name and an address.
#include "gateway/import/internet_address.h"

#include <algorithm>

#include "common/support/settings.h"
#include "common/text/ascii_text.h"
#include "gateway/import/capitalize_words.h"

namespace vorkel::importing {

namespace {

constexpr auto npos = std::string_view::npos;

/// The text before its first "-", "(" or "<", trailing blanks removed.
std::string_view CutAtMarks(std::string_view text) {
  // Without a mark find_first_of gives npos and the whole text stays. "Jo Lee - home" becomes "Jo
  // Lee".
  return text::WithoutTrailingBlanks(text.substr(0, text.find_first_of("-(<")));
}

/// Of "a@x, b@y" the address at the gateway's own domain.
std::string_view ChooseOfTwo(std::string_view value) {
  // Brackets rule the split out, because a comma may then belong to a name such as "Lee, Jo
  // <jo@x>".
  const bool plain = std::count(value.begin(), value.end(), '@') >= 2 && value.find('<') == npos &&
                     value.find('(') == npos;
  const std::size_t comma = value.find(", ");
  if (!plain || comma == npos) return value;
  const std::string_view first = value.substr(0, comma);
  std::string_view second = value.substr(comma + 2);
  second = text::WithoutLeadingBlanks(second);
  const std::string& domain = support::Cfg.BareDomain;
  std::string_view chosen = value;
  if (first.find(domain) != npos) chosen = first;
  // Tested last, so the second address wins when both hold the domain; when neither does, the
  // value stays uncut.
  if (second.find(domain) != npos) chosen = second;
  return chosen;
}

/// Everything between the first `open` and the first `close`; empty when close comes first.
std::string_view Between(std::string_view value, std::size_t open, std::size_t close) {
  return close > open ? value.substr(open + 1, close - open - 1) : std::string_view{};
}

// The first form that matches decides: round brackets before angle brackets, and a bare "@" only
// when neither pair is complete. The name is still raw here; SplitInternetAddress cleans it for
// every form.
void SplitParts(std::string_view value, InternetAddress& result) {
  const std::size_t paren = value.find('(');
  const std::size_t closeParen = value.find(')');
  const std::size_t angle = value.find('<');
  const std::size_t closeAngle = value.find('>');
  const std::size_t at = value.find('@');
  if (paren != npos && closeParen != npos) {
    result.address = text::LowerCased(text::WithoutTrailingBlanks(value.substr(0, paren)));
    std::string_view name = Between(value, paren, closeParen);
    // Drops digits, blanks and most punctuation from the end: "Jo Lee 2:5020/1" becomes "Jo Lee".
    // The unsigned cast keeps bytes from 128 up, which would otherwise count as negative and be
    // cut from names in 8-bit text.
    auto trailingJunk = [](char c) { return static_cast<unsigned char>(c) < 'A' || c == '-'; };
    while (!name.empty() && trailingJunk(name.back())) name.remove_suffix(1);
    result.name = name;
  } else if (angle != npos && closeAngle != npos) {
    result.address = text::LowerCased(Between(value, angle, closeAngle));
    result.name = CutAtMarks(text::WithoutTrailingBlanks(value.substr(0, angle)));
  } else if (at != npos) {
    result.name = value.substr(0, at);
    std::replace(result.name.begin(), result.name.end(), '_', ' ');
    std::replace(result.name.begin(), result.name.end(), '.', ' ');
    result.address = text::LowerCased(value);
  } else {
    // No address found: the whole value is the name and the address stays empty.
    result.name = value;
  }
}

}  // namespace

InternetAddress SplitInternetAddress(std::string_view value) {
  InternetAddress result;
  SplitParts(ChooseOfTwo(value), result);
  const std::size_t at = result.address.find('@');
  if (result.name.empty() && at != npos)
    result.name = text::LowerCased(result.address.substr(0, at));
  std::string name(CutAtMarks(result.name));
  // Quotes go before the trimming, so blanks just inside them are trimmed too.
  name.erase(std::remove(name.begin(), name.end(), '"'), name.end());
  result.name = text::TrimmedBlanks(name);
  // 97 is "a"; being unsigned, the test also lets through names that begin with a byte from 128
  // up.
  if (!result.name.empty() && static_cast<unsigned char>(result.name.front()) > 96) {
    result.name = CapitalizeWords(result.name);
  }
  return result;
}

}  // namespace vorkel::importing
