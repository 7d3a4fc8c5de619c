// The next numbered file name of a pattern, remembered within the run (name_cache.h).
#include <string>
#include <vector>

#include "common/support/directory_scan.h"
#include "common/support/file_ops.h"
#include "common/support/name_cache.h"
#include "common/text/ascii_text.h"
#include "platform/platform.h"

namespace vorkel::support {

namespace {

constexpr int kMaxWidth = 8;
constexpr std::size_t kMaxNameLength = 12;

// The highest number among the files matching dir + pattern, read from the directory.
NumberedPattern Scan(const std::string& dir, const std::string& pattern, std::size_t star) {
  NumberedPattern entry{text::UpperCased(pattern), star, 0};
  std::vector<std::string> names;
  platform::Use().files->List(dir, pattern, names);
  for (const std::string& name : names)
    entry.highest = std::max(entry.highest, NumberAt(name, star));
  return entry;
}

std::string Candidate(const std::string& pattern, std::size_t star, std::int64_t number,
                      int width) {
  std::string digits = std::to_string(number);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  std::string name = pattern.substr(0, star) + digits + pattern.substr(star + 1);
  return name.substr(0, kMaxNameLength);
}

// Another program took the name (a candidate that still holds a wildcard cannot be looked up:
// its caller completes it).
bool Taken(const std::string& dir, const std::string& candidate) {
  return candidate.find_first_of("*?") == std::string::npos && NameTaken(dir, candidate);
}

}  // namespace

void NextFileName(const std::string& dir, std::string& pattern, int& width) {
  if (width > kMaxWidth) width = kMaxWidth;
  const std::size_t star = pattern.find('*');
  if (star == std::string::npos) return;

  const std::string dirKey = CacheDirOf(dir);
  const std::string upperPattern = text::UpperCased(pattern);
  NumberedPattern* entry = FindNumberedPattern(dirKey, upperPattern);
  if (entry != nullptr && Taken(dir, Candidate(pattern, star, entry->highest + 1, width)))
    entry = nullptr;
  if (entry == nullptr) {
    RememberNumberedPattern(dirKey, Scan(dir, pattern, star));
    entry = FindNumberedPattern(dirKey, upperPattern);
  }
  pattern = Candidate(pattern, star, entry->highest + 1, width);
}

}  // namespace vorkel::support
