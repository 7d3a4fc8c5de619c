// Sorted directory listings with a capacity, and directory changes.
#include "common/support/directory_scan.h"

#include <algorithm>
#include <cctype>

#include "common/support/console.h"
#include "common/support/screen_rows.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "platform/dos_status.h"
#include "platform/platform.h"

namespace vorkel::support {

namespace {

platform::TextScreen& Screen() { return *platform::Use().screen; }

// What the activity line shows: a short dir with its final "/", or the pattern for none.
std::string LoadingText(const std::string& dir, const std::string& pattern) {
  if (dir.empty()) return pattern;
  if (dir.size() < 3 && dir.back() != '/') return dir + "/";
  return dir;
}

// "X:" at the start: a drive the drive table did not map (mapped ones became host paths).
bool HasUnmappedDrive(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

}  // namespace

bool LoadDirectory(const std::string& dir, std::string& pattern, std::vector<std::string>& listing,
                   int& count) {
  listing.clear();
  count = 0;
  if (pattern.empty()) pattern = "*.*";
  const int capacity = std::max(Cfg.MaxDim, 0);

  ClearRows(ConsoleWidth(), kActivityRow, kActivityRow, kColourBlank);
  Screen().ShowCursor(false);
  PrintAt(kActivityRow, 1, "  Now loading:  " + LoadingText(dir, pattern) + "  ", kColourFooter);
  Screen().Locate(kBannerRow, 1);

  // Every name is read, so that a cut listing holds the first names in name order, not the
  // first ones the file system happened to give.
  platform::Use().files->List(dir, pattern, listing);
  const bool cut = listing.size() > static_cast<std::size_t>(capacity);
  if (cut) {
    std::nth_element(listing.begin(), listing.begin() + capacity, listing.end());
    listing.resize(static_cast<std::size_t>(capacity));
    Status.StatusMessage = " < Too many files in current directory! > ";
    Status.ErrorStatus = -1;
  }
  count = static_cast<int>(listing.size());
  if (count > 0) SortDirectory(count, listing);
  return cut;
}

void SortDirectory(int count, std::vector<std::string>& listing) {
  count = std::min(count, static_cast<int>(listing.size()));
  if (count > 100) {
    SavedCursor saved;
    Screen().ShowCursor(false);
    PrintAt(kActivityRow, 1, " Sorting directory files ", kColourFooter);
    ClearToEol(ConsoleWidth(), kColourBlank);
  }
  // Byte order; for unique names any sort gives the two-way exchange sort's order.
  std::sort(listing.begin(), listing.begin() + count);
}

void ChangeDirectory(const std::string& path, int& status) {
  status = 0;
  Status.StatusMessage.clear();
  // The empty directory form is the current directory already.
  if (path.empty()) return;
  int failures = 0;
  auto fail = [&](int code) {
    status = code;
    Status.StatusMessage = failures++ == 0 ? "< Invalid path! >" : "< Drive not ready! >";
  };
  std::string target = path.substr(0, path.size() - 1);
  if (target.size() < 3) target += '/';
  if (HasUnmappedDrive(target)) fail(platform::status::kPathNotFound);
  int changed = platform::Use().files->ChangeDirectory(target);
  if (changed != platform::status::kOk) fail(changed);
}

}  // namespace vorkel::support
