// Moving bundles and netmail packets into the scratch directory, leaving held ones.
#include "gateway/export/file_collection.h"

#include <string>
#include <vector>

#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/export/intake_listing.h"
#include "gateway/shared/left_files.h"
#include "gateway/shared/status_lines.h"

namespace vorkel::exporting {

using support::Cfg;
using support::Status;

namespace {

// Moves dir + name into ScratchDir as toName; false (shown and logged) when it did not go.
bool MoveIntoScratch(const std::string& dir, const std::string& name, std::string toName) {
  if (!shared::TakeableNow(dir + name)) return false;
  support::MoveFile(dir, name, Cfg.ScratchDir, toName, "");
  if (Status.ErrorStatus == 0) return true;
  if (Status.StatusMessage.empty()) {
    shared::ReportFileError(dir + name, Status.ErrorStatus);
  } else {
    shared::ShowAndLog(Status.StatusMessage);
  }
  return false;
}

// The flow file (or whatever DeleteSpec names) that went with a collected bundle.
void DeleteSpecifiedFile() {
  std::string dir;
  std::string pattern;
  support::SplitPath(Cfg.DeleteSpec, dir, pattern);
  const std::vector<std::string> listing = IntakeListing(dir, pattern);
  if (listing.empty() || !support::FileExists(dir + listing.back())) return;
  support::DeleteFile(dir + listing.back());
}

}  // namespace

void CollectBundles() {
  if (Cfg.PacketPattern.empty()) return;
  for (const std::string& name : IntakeListing(Cfg.FidoOutDir, Cfg.PacketPattern)) {
    if (!MoveIntoScratch(Cfg.FidoOutDir, name, name)) continue;
    if (!Cfg.DeleteSpec.empty()) DeleteSpecifiedFile();
  }
}

void CollectNetmailPackets() {
  if (Cfg.NetsPattern.empty()) return;
  for (const std::string& name : IntakeListing(Cfg.NetsOutDir, Cfg.NetsPattern)) {
    const std::string target = support::ReplaceExtension(name, "PKT");
    if (support::NameTaken(Cfg.ScratchDir, target)) continue;
    MoveIntoScratch(Cfg.NetsOutDir, name, target);
  }
}

}  // namespace vorkel::exporting
