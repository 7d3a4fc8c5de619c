// Unpacking bundles, judged by the files each archiver leaves in the scratch directory.
#include "gateway/export/bundle_unpacking.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "common/support/file_ops.h"
#include "common/support/outside_programs.h"
#include "common/support/safe_files.h"
#include "common/support/screen_rows.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "common/text/ascii_text.h"
#include "gateway/export/intake_listing.h"
#include "gateway/export/packet_disposition.h"
#include "gateway/shared/archivers.h"
#include "gateway/shared/left_files.h"
#include "gateway/shared/status_lines.h"
#include "platform/platform.h"

namespace vorkel::exporting {

using support::Cfg;
using support::Status;

namespace {

std::vector<std::string> ScratchFiles() {
  std::vector<std::string> names;
  platform::Use().files->List(Cfg.ScratchDir, "*.*", names);
  std::sort(names.begin(), names.end());
  return names;
}

// The program word and the paths each stay one word, whatever blanks or other characters a
// bundle's name holds; no shell ever sees the line.
int RunUnpacker(std::string_view command, const std::string& bundle) {
  const std::size_t programEnd = command.find(' ');
  platform::Use().screen->Locate(support::kStatusRow, 1);
  return support::RunOutsideProgram(
      support::CommandWord(Cfg.ArchiverPath + std::string(command.substr(0, programEnd))) +
      std::string(command.substr(programEnd)) + support::CommandWord(Cfg.ScratchDir + bundle) +
      " " + support::CommandWord(Cfg.ScratchDir) + " > NUL");
}

// The names in after that before lacks (both sorted).
std::vector<std::string> Added(const std::vector<std::string>& before,
                               const std::vector<std::string>& after) {
  std::vector<std::string> added;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                      std::back_inserter(added));
  return added;
}

// The files the unpacker added, each durable, before the bundle that held them goes.
bool KeepAdded(const std::vector<std::string>& added) {
  for (const std::string& name : added) {
    if (support::SyncFile(Cfg.ScratchDir + name) != 0) return false;
  }
  return true;
}

// Packets and the files set aside beside them are never bundles, whatever PacketPattern says
// ("*.*" would otherwise set every waiting packet aside as a bundle no archiver opens).
bool IsScratchFile(const std::string& name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return false;
  const std::string extension = text::UpperCased(name.substr(dot + 1));
  for (const char* own : {"PKT", "BAD", "SEC", "TWT", "RTE", "DUP"}) {
    if (extension == own) return true;
  }
  return false;
}

enum class Unpacking { kDone, kNotDurable, kCutShort, kNone };

// A failing unpacker that wrote bytes knew the archive and stopped while writing it out (a
// full disk, a folder that refuses files); a misfit archiver writes nothing, or an empty
// file at most.
bool WroteBytes(const std::vector<std::string>& added) {
  return std::any_of(added.begin(), added.end(), [](const std::string& name) {
    return support::FileLength(Cfg.ScratchDir + name) > 0;
  });
}

// The configured command, then the fallbacks not tried yet, until one adds files.
Unpacking Unpack(std::string_view configured, const std::string& bundle) {
  std::vector<std::string_view> commands{configured};
  for (std::string_view fallback : shared::UnpackFallbackOrder()) {
    if (std::find(commands.begin(), commands.end(), fallback) == commands.end())
      commands.push_back(fallback);
  }
  // What a command left unchanged is the next command's "before": no second listing.
  std::vector<std::string> before = ScratchFiles();
  for (std::string_view command : commands) {
    const int status = RunUnpacker(command, bundle);
    std::vector<std::string> after = ScratchFiles();
    const std::vector<std::string> added = Added(before, after);
    if (added.empty()) {
      before = std::move(after);
      continue;
    }
    if (status == 0) return KeepAdded(added) ? Unpacking::kDone : Unpacking::kNotDurable;
    // An unpacker that failed on another kind of archive may still leave a file (arc leaves
    // an empty one under a name of garbage): that is no packet, and the bundle is not read.
    // Nor is what one left that stopped half-way: the bundle is unpacked again next time.
    const bool cutShort = WroteBytes(added);
    for (const std::string& name : added) support::DeleteFile(Cfg.ScratchDir + name);
    if (cutShort) return Unpacking::kCutShort;
    before = ScratchFiles();
  }
  return Unpacking::kNone;
}

}  // namespace

bool UnpackBundles() {
  if (Cfg.PacketPattern.empty()) return true;
  for (const std::string& bundle : IntakeListing(Cfg.ScratchDir, Cfg.PacketPattern)) {
    Status.ErrorStatus = 0;
    Status.StatusMessage.clear();
    const std::string_view command = shared::UnpackCommand(Cfg.Archiver);
    if (command.empty()) {
      Status.ErrorStatus = 1;
      Status.StatusMessage = "< Unknown Archiver! >";
      Status.PendingLogLine = Status.StatusMessage;
      return false;
    }
    if (IsScratchFile(bundle) || !shared::TakeableNow(Cfg.ScratchDir + bundle)) continue;
    const Unpacking result = Unpack(command, bundle);
    if (result == Unpacking::kDone) {
      support::DeleteFile(Cfg.ScratchDir + bundle);
      continue;
    }
    if (result == Unpacking::kCutShort) {
      shared::ShowAndLog("< " + Cfg.ScratchDir + bundle +
                         " was unpacked only in part!  Left for the next run. >");
      continue;
    }
    if (result == Unpacking::kNotDurable) {
      // A file error, not bad content: the bundle is unpacked again by the next run.
      shared::ReportLeftForNextRun(Cfg.ScratchDir + bundle, Status.ErrorStatus);
      continue;
    }
    shared::ShowAndLog("< Can't unarchive " + bundle + "! >");
    SetAsideInScratch(bundle, "BAD");
  }
  return true;
}

}  // namespace vorkel::exporting
