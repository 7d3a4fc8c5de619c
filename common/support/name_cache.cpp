// The run's memory of the highest numbers behind NextFileName patterns.
#include "common/support/name_cache.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>

#include "platform/platform.h"
#include "platform/wildcard.h"

namespace vorkel::support {

namespace {

// Numbers longer than this are not file numbers of this program; they stop growing here.
constexpr std::size_t kMaxDigits = 15;

// An absolute directory text that lexical normalisation leaves as it is: no empty, "." or
// ".." component.  The program builds its paths from the same absolute settings, so this is
// nearly every call, and its key is the text itself.
bool IsNormalAbsolute(std::string_view dir) {
  if (dir.empty() || dir.front() != '/') return false;
  // Each pass looks at the part between one "/" and the next. In "/a/b/" the parts are "a", "b"
  // and an empty one after the final "/".
  for (std::size_t at = 0; at != std::string_view::npos; at = dir.find('/', at + 1)) {
    const std::string_view part = dir.substr(at + 1, dir.find('/', at + 1) - at - 1);
    // An empty part is allowed only at the very end, so "/a/" passes while "/a//b/" fails at its
    // second "/".
    const bool last = at + 1 + part.size() >= dir.size();
    if ((part.empty() && !last) || part == "." || part == "..") return false;
  }
  return true;
}

// Sets name to a view into path, so path must outlive its use. When nothing is remembered, name
// stays unset and nullptr is returned.
std::vector<NumberedPattern>* EntriesOf(const std::string& path, std::string_view& name) {
  if (NameCache.byDir.empty()) return nullptr;
  // rfind gives npos without a "/", and adding 1 wraps it to 0: dir is then empty and means the
  // current directory.
  const std::size_t cut = path.rfind('/') + 1;  // 0 without a "/"
  const std::string_view dir = std::string_view(path).substr(0, cut);
  name = std::string_view(path).substr(cut);
  // dir keeps its closing "/", as the keys do, so a normal one is looked up as a view without
  // building a string.
  auto found = IsNormalAbsolute(dir) ? NameCache.byDir.find(dir)
                                     : NameCache.byDir.find(CacheDirOf(std::string(dir)));
  return found == NameCache.byDir.end() ? nullptr : &found->second;
}

}  // namespace

std::string CacheDirOf(const std::string& dir) {
  if (IsNormalAbsolute(dir)) return dir.back() == '/' ? dir : dir + '/';
  std::string absolute = dir;
  // The two texts are joined without a separator, so the current directory has to come with its
  // closing "/".
  if (absolute.empty() || absolute.front() != '/')
    absolute = platform::Use().files->CurrentDirectory() + absolute;
  // Works on the text alone: "/a/./b/../c" becomes "/a/c" without a look at the disk, and symbolic
  // links are not resolved.
  std::string normal = std::filesystem::path(absolute).lexically_normal().string();
  if (normal.empty() || normal.back() != '/') normal += '/';
  return normal;
}

std::int64_t NumberAt(std::string_view name, std::size_t star) {
  if (star >= name.size()) return 0;
  std::string_view rest = name.substr(star);
  std::size_t digits = 0;
  // Stopping at kMaxDigits keeps the value well inside 64 bits, so the conversion below cannot
  // overflow. "AB0042.X" with star 2 gives 42.
  while (digits < rest.size() && digits < kMaxDigits && rest[digits] >= '0' && rest[digits] <= '9')
    ++digits;
  std::int64_t value = 0;
  // With no digits the range is empty and from_chars leaves value at 0.
  std::from_chars(rest.data(), rest.data() + digits, value);
  return value;
}

// The pointer leads into the directory's vector, so it holds only until an entry is added to or
// removed from it.
NumberedPattern* FindNumberedPattern(const std::string& dirKey, const std::string& upperPattern) {
  auto dir = NameCache.byDir.find(dirKey);
  if (dir == NameCache.byDir.end()) return nullptr;
  for (NumberedPattern& entry : dir->second)
    if (entry.pattern == upperPattern) return &entry;
  return nullptr;
}

// Keeps one entry per directory and pattern: a rescan overwrites the old entry, even with a lower
// highest number.
void RememberNumberedPattern(const std::string& dirKey, NumberedPattern entry) {
  if (NumberedPattern* known = FindNumberedPattern(dirKey, entry.pattern)) {
    *known = std::move(entry);
    return;
  }
  NameCache.byDir[dirKey].push_back(std::move(entry));
}

void ForgetNumberedPattern(const std::string& dirKey, const std::string& upperPattern) {
  auto dir = NameCache.byDir.find(dirKey);
  if (dir == NameCache.byDir.end()) return;
  std::erase_if(dir->second, [&](const NumberedPattern& e) { return e.pattern == upperPattern; });
  // A directory without entries is dropped, so that EntriesOf can return early once the map is
  // empty.
  if (dir->second.empty()) NameCache.byDir.erase(dir);
}

// Only ever raises the number: with highest 9, creating number 12 makes it 12, while creating
// number 5 leaves 9.
void NoteCreated(const std::string& path) {
  std::string_view name;
  std::vector<NumberedPattern>* entries = EntriesOf(path, name);
  if (entries == nullptr) return;
  for (NumberedPattern& entry : *entries)
    if (platform::MatchesWildcard(name, entry.pattern))
      entry.highest = std::max(entry.highest, NumberAt(name, entry.star));
}

// With highest 12, deleting number 7 changes nothing, but deleting number 12 drops the entry and
// the next NextFileName scans again. One name can drop entries of several patterns.
void NoteDeleted(const std::string& path) {
  std::string_view name;
  std::vector<NumberedPattern>* entries = EntriesOf(path, name);
  if (entries == nullptr) return;
  std::erase_if(*entries, [&](const NumberedPattern& entry) {
    return platform::MatchesWildcard(name, entry.pattern) &&
           NumberAt(name, entry.star) == entry.highest;
  });
}

void ForgetAllNumberedPatterns() { NameCache.byDir.clear(); }

}  // namespace vorkel::support
