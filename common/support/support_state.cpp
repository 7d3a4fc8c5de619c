// Putting the support folder's program-wide state back to its start values.
#include "common/support/support_state.h"

#include "common/support/abort_check.h"
#include "common/support/console.h"
#include "common/support/kept_files.h"
#include "common/support/name_cache.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "platform/abort_request.h"

namespace vorkel::support {

void ResetSupportState() {
  Status = {};
  Cfg = {};
  Console = {};
  AbortState = {};
  NameCache = {};
  KeptFiles = {};
  platform::ClearAbortRequest();
}

}  // namespace vorkel::support
