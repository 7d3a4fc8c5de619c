// One line of VORKEL.CFG taken apart.
#include "common/config/config_line.h"

#include "common/text/ascii_text.h"

namespace vorkel::config {

namespace {

// An empty value stays empty, because a lone "\" would name the root directory.
std::string DirectoryForm(std::string_view plain) {
  std::string form(plain);
  if (!form.empty() && form.back() != '\\' && form.back() != '/') form += '\\';
  return form;
}

}  // namespace

ConfigLine SplitConfigLine(std::string_view line) {
  ConfigLine parts;
  if (line.size() >= kKeyLength) parts.key = std::string(line.substr(0, kKeyLength));
  // The first colon counts, wherever it stands, so later ones stay in the value: "Inbox : C:\IN"
  // gives "C:\IN".
  std::size_t colon = line.find(':');
  std::string_view value =
      text::TrimmedBlanks(colon == std::string_view::npos ? line : line.substr(colon + 1));
  // Trimming again is needed because the cut leaves the blanks before the semicolon: "5 ; note"
  // becomes "5 ", then "5".
  if (std::size_t semicolon = value.find(';'); semicolon != std::string_view::npos)
    value = text::WithoutTrailingBlanks(value.substr(0, semicolon));
  parts.plain = std::string(value);
  parts.directoryForm = DirectoryForm(value);
  parts.upper = text::UpperCased(value);
  return parts;
}

}  // namespace vorkel::config
