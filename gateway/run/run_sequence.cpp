// The order of a gateway run.
#include "gateway/run/run_sequence.h"

#include "common/lists/list_state.h"
#include "common/support/abort_check.h"
#include "common/support/run_end.h"
#include "gateway/export/export_direction.h"
#include "gateway/import/import_direction.h"
#include "gateway/run/end_of_run.h"
#include "gateway/run/start_up.h"
#include "gateway/shared/gateway_run.h"
#include "gateway/shared/run_lock.h"

namespace vorkel::run {

namespace {

// A run goes one way only: FIDO wins over EMAIL and UUCP.  Learned addresses may wait in
// memory briefly; the end of the run writes them.
void RunDirection() {
  lists::Lists.WriteBehind = true;
  if (shared::Gateway.RunFido) {
    exporting::RunExportDirection();
  } else if (shared::Gateway.RunEmail || shared::Gateway.RunUucp) {
    importing::RunImportDirection();
  }
  support::AbortCheckpoint();
}

}  // namespace

void RunGateway(const std::string& commandLine) {
  try {
    StartUp(commandLine);
    RunDirection();
  } catch (const support::RunEnded&) {
    // StatusMessage says why; the end-of-run step shows it.
  }
  EndOfRun();
  shared::ReleaseRunLock();
}

}  // namespace vorkel::run
