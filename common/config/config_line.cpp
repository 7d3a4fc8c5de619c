// One line of VORKEL.CFG taken apart.
#include "common/config/config_line.h"

namespace vorkel::config {

namespace {

std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return TrimTrailingBlanks(text);
}

std::string DirectoryForm(std::string_view plain) {
  std::string form(plain);
  if (!form.empty() && form.back() != '\\' && form.back() != '/') form += '\\';
  return form;
}

}  // namespace

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

ConfigLine SplitConfigLine(std::string_view line) {
  ConfigLine parts;
  if (line.size() >= kKeyLength) parts.key = std::string(line.substr(0, kKeyLength));
  std::size_t colon = line.find(':');
  std::string_view value =
      TrimBlanks(colon == std::string_view::npos ? line : line.substr(colon + 1));
  if (std::size_t semicolon = value.find(';'); semicolon != std::string_view::npos)
    value = TrimTrailingBlanks(value.substr(0, semicolon));
  parts.plain = std::string(value);
  parts.directoryForm = DirectoryForm(value);
  parts.upper = UpperCase(value);
  return parts;
}

}  // namespace vorkel::config
