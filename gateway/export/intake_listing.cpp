// Listings of the export intake.
#include "gateway/export/intake_listing.h"

#include "common/support/directory_scan.h"
#include "common/support/file_ops.h"
#include "common/support/status.h"

namespace vorkel::exporting {

std::vector<std::string> IntakeListing(const std::string& dir, std::string pattern) {
  std::vector<std::string> listing;
  int count = 0;
  // A capped listing is normal here. MoveIntoScratch picks what it logs by StatusMessage, so no
  // leftover may reach it.
  if (support::LoadDirectory(dir, pattern, listing, count)) {
    support::Status.StatusMessage.clear();
    support::Status.ErrorStatus = 0;
  }
  // Callers rely on empty() and back(), so the size must equal the count of names.
  listing.resize(static_cast<std::size_t>(count));
  return listing;
}

}  // namespace vorkel::exporting
