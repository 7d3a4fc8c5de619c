// The export intake's steps in their order.
#include "gateway/export/export_intake.h"

#include "common/support/file_ops.h"
#include "common/support/run_end.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/export/bundle_unpacking.h"
#include "gateway/export/file_collection.h"
#include "gateway/export/packet_intake.h"
#include "gateway/export/unpack_journal.h"
#include "gateway/shared/status_lines.h"
#include "platform/platform.h"

namespace vorkel::exporting {

// The order matters: the stopped run's unpacking is taken up before new bundles arrive, and
// packets are read only once both collections are done.
void TakeInPackets(MessageStep& step) {
  const std::string& scratch = support::Cfg.ScratchDir;
  if (!platform::Use().files->IsDirectory(scratch)) {
    // Both collections move files into this directory, so it has to exist before either starts.
    const int status = support::MakeDirectory(scratch);
    if (status != 0) shared::EndRunOnFileError(scratch, status);
  }
  TakeUpStoppedUnpacking();
  CollectBundles();
  // EndRun leaves by throwing RunEnded, so netmail packets are still in NetsOutDir at this point.
  if (!UnpackBundles()) {
    shared::ShowOnStatusLine(support::Status.StatusMessage);
    support::EndRun();
  }
  CollectNetmailPackets();
  ReadPackets(step);
}

}  // namespace vorkel::exporting
