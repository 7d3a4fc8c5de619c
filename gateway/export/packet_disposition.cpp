// Deleting a read packet, or keeping it under the extension that names its problem.
#include "gateway/export/packet_disposition.h"

#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/shared/status_lines.h"

namespace vorkel::exporting {

using support::Cfg;
using support::Status;

namespace {

// The move's own message ("Presently exists") or the file error's text.
std::string MoveFailureText(const std::string& name) {
  if (!Status.StatusMessage.empty()) return Status.StatusMessage;
  return "< " + Cfg.ScratchDir + name + support::FileErrorText(Status.ErrorStatus) + "! >";
}

}  // namespace

// The move works on newName, a second copy, so the failure text can still give the old name.
std::string SetAsideInScratch(const std::string& name, const std::string& extension) {
  std::string newName = name;
  support::MoveFile(Cfg.ScratchDir, name, Cfg.ScratchDir, newName, extension);
  if (Status.ErrorStatus == 0) return newName;
  shared::ShowAndLog(MoveFailureText(name));
  return {};
}

void DisposePacket(const std::string& name, const PacketTally& tally) {
  // Only problems beyond the local-only ones keep a packet: 3 problems, all 3 local-only, give 3 >
  // 3, which is false, and it is deleted; one more of another kind gives 4 > 3 and it is set
  // aside.
  if (tally.problems > tally.localOnly) {
    std::string newName = name;
    support::MoveFile(Cfg.ScratchDir, name, Cfg.ScratchDir, newName, tally.rejectionExtension);
    if (Status.ErrorStatus == 0) {
      Status.PendingLogLine = name + " Has problems - Renamed to: " + newName;
    } else {
      Status.PendingLogLine = MoveFailureText(name);
      shared::ShowOnStatusLine(Status.PendingLogLine);
    }
    // Cleared only now, since MoveFailureText reads both. PendingLogLine stays filled: ReadPacket
    // logs it, and while it is filled PacketStep::EndPacket adds no summary.
    Status.StatusMessage.clear();
    Status.ErrorStatus = 0;
    return;
  }
  const int status = support::DeleteFile(Cfg.ScratchDir + name);
  if (status != 0) shared::ReportFileError(Cfg.ScratchDir + name, status);
}

}  // namespace vorkel::exporting
