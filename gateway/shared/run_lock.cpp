// The run lock on a file of HomeDir, held by an advisory lock for the whole run.
#include "gateway/shared/run_lock.h"

#include <memory>

#include "common/support/settings.h"
#include "gateway/shared/status_lines.h"
#include "platform/dos_status.h"
#include "platform/platform.h"

namespace vorkel::shared {

namespace {

std::unique_ptr<platform::File>& Holder() {
  static std::unique_ptr<platform::File> holder;
  return holder;
}

}  // namespace

bool TakeRunLock() {
  const std::string path = support::Cfg.HomeDir + kRunLockName;
  const int status = platform::Use().files->Lock(path, Holder());
  if (status == platform::status::kAlreadyOpen) return false;
  if (status != 0) ReportFileError(path, status);
  return true;
}

void ReleaseRunLock() {
  if (Holder()) Holder()->Close();
  Holder().reset();
}

}  // namespace vorkel::shared
