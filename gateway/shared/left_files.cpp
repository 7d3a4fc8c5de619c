// The log line of a file left for the next run.
#include "gateway/shared/left_files.h"

#include <memory>

#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/status.h"
#include "gateway/shared/status_lines.h"
#include "platform/dos_status.h"

namespace vorkel::shared {

void ReportLeftForNextRun(const std::string& path, int status) {
  // Not the " Already open" text: the log drops lines holding "Already" below level 2.
  const std::string why = status == platform::status::kAlreadyOpen ? " is held by another program"
                                                                   : support::FileErrorText(status);
  ShowAndLog("< " + path + why + "!  Left for the next run. >");
  support::Status.ErrorStatus = status;
}

bool TakeableNow(const std::string& path) {
  std::unique_ptr<platform::File> file;
  const int status = support::OpenFile(path, platform::OpenMode::kRead, file);
  if (status == 0) {
    file->Close();
    return true;
  }
  ReportLeftForNextRun(path, status);
  return false;
}

}  // namespace vorkel::shared
