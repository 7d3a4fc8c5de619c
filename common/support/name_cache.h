// The highest number behind each NextFileName pattern, remembered within the run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vorkel::support {

/// NextFileName must give the literal result (the highest number among the matching files
/// + 1) without reading the directory on every call, since a run may create thousands of
/// numbered files in one directory.  So:
/// - one scan per (directory, upper-cased pattern) records the highest number;
/// - every create, rename and delete of the program goes through file_ops.h, which updates
///   the entries of that directory whose pattern the name matches; deleting the file that
///   holds the highest number forgets the entry (the next lower number is unknown: rescan);
/// - another program may add files behind the run's back: before a remembered result is
///   returned, one exact-name look-up of the candidate (as written and in lower case) tells
///   whether it is taken, and a taken candidate makes the directory be scanned again;
/// - an outside program may create anything anywhere, so running one forgets every entry.
struct NumberedPattern {
  std::string pattern;  // upper case
  std::size_t star = 0;
  std::int64_t highest = 0;
};

struct NameCacheState {
  // Key: the directory as an absolute, lexically normal host path ending in "/".
  std::map<std::string, std::vector<NumberedPattern>, std::less<>> byDir;
};

inline NameCacheState NameCache;

/// dir (empty: the current directory; relative: below it) as the cache's key.  An absolute
/// dir that is already normal is its own key, without asking for the current directory.
std::string CacheDirOf(const std::string& dir);
/// The decimal number at the start of name's text from position star on; 0 without digits.
std::int64_t NumberAt(std::string_view name, std::size_t star);

/// The remembered entry for dir's key and the upper-cased pattern; nullptr when none.
NumberedPattern* FindNumberedPattern(const std::string& dirKey, const std::string& upperPattern);
/// Records (or replaces) the entry after a scan.
void RememberNumberedPattern(const std::string& dirKey, NumberedPattern entry);
void ForgetNumberedPattern(const std::string& dirKey, const std::string& upperPattern);

/// The program created path (or renamed a file to it).
void NoteCreated(const std::string& path);
/// The program deleted path (or renamed a file away from it).
void NoteDeleted(const std::string& path);
/// An outside program ran.
void ForgetAllNumberedPatterns();

}  // namespace vorkel::support
