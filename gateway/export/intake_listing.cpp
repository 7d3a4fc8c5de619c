// Listings of the export intake and files another program still holds.
#include "gateway/export/intake_listing.h"

#include <memory>

#include "common/support/directory_scan.h"
#include "common/support/file_ops.h"
#include "common/support/status.h"
#include "gateway/shared/left_files.h"

namespace vorkel::exporting {

std::vector<std::string> IntakeListing(const std::string& dir, std::string pattern) {
  std::vector<std::string> listing;
  int count = 0;
  if (support::LoadDirectory(dir, pattern, listing, count)) {
    support::Status.StatusMessage.clear();
    support::Status.ErrorStatus = 0;
  }
  listing.resize(static_cast<std::size_t>(count));
  return listing;
}

bool TakeableNow(const std::string& path) {
  std::unique_ptr<platform::File> file;
  const int status = support::OpenFile(path, platform::OpenMode::kRead, file);
  if (status == 0) {
    file->Close();
    return true;
  }
  shared::ReportLeftForNextRun(path, status);
  return false;
}

}  // namespace vorkel::exporting
