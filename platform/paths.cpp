// PC path values to host paths.
#include "platform/paths.h"

#include <cctype>

#include "common/text/ascii_text.h"

namespace vorkel::platform {

namespace {

// Reads a drive table from text and uses it to turn PC paths into host paths. ParseDriveTable and
// ToHostPath both put the drive letter in upper case, so "c:" finds an entry written "C=" and the
// reverse.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

}  // namespace

DriveTable ParseDriveTable(std::string_view text) {
  DriveTable drives;
  while (!text.empty()) {
    std::size_t end = text.find(';');
    std::string_view entry = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // "X=dir": a letter, "=", and a non-empty directory; anything else is ignored.
    if (entry.size() < 3 || entry[1] != '=' || !std::isalpha(static_cast<unsigned char>(entry[0])))
      continue;
    std::string_view dir = Trim(entry.substr(2));
    // A later entry for the same letter replaces the earlier one.
    if (!dir.empty()) drives[text::UpperCased(entry[0])] = std::string(dir);
  }
  return drives;
}

std::string ToHostPath(std::string_view value, const DriveTable& drives) {
  std::string path(value);
  for (char& c : path)
    if (c == '\\') c = '/';
  if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0])))
    return path;
  auto drive = drives.find(text::UpperCased(path[0]));
  // The slashes are already converted here, even though the drive stays.
  if (drive == drives.end()) return path;
  // Trailing slashes go so that the join has just one: "/srv/c/" and "C:\GATE" give "/srv/c/GATE".
  std::string host = drive->second;
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  std::string rest = path.substr(2);
  if (rest.empty() || rest.front() != '/') rest = "/" + rest;  // "C:" and "C:X" start at the root
  // A bare "/" survives the trimming, and joining it would give "//GATE".
  if (host == "/") return rest;
  return host + rest;
}

}  // namespace vorkel::platform
