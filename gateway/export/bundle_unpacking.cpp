// Unpacking bundles, judged by the files each archiver leaves in the scratch directory.
#include "gateway/export/bundle_unpacking.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/support/archivers.h"
#include "common/support/file_ops.h"
#include "common/support/outside_programs.h"
#include "common/support/safe_files.h"
#include "common/support/screen_rows.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "common/text/ascii_text.h"
#include "gateway/export/intake_listing.h"
#include "gateway/export/packet_disposition.h"
#include "gateway/shared/left_files.h"
#include "gateway/shared/status_lines.h"
#include "platform/platform.h"

namespace vorkel::exporting {

using support::Cfg;
using support::Status;

namespace {

// Each bundle is opened in a directory of its own: a packet it holds can then never replace
// one of the same name already waiting in ScratchDir, and what the unpacker made is exactly
// what that directory holds.
std::string UnpackDir() { return Cfg.ScratchDir + "VRKUNPK/"; }

std::vector<std::string> UnpackedFiles() {
  std::vector<std::string> names;
  platform::Use().files->List(UnpackDir(), "*.*", names);
  std::sort(names.begin(), names.end());
  return names;
}

void EmptyUnpackDir() {
  for (const std::string& name : UnpackedFiles()) support::DeleteFile(UnpackDir() + name);
}

// The program word and the paths each stay one word, whatever blanks or other characters a
// bundle's name holds; no shell ever sees the line.
int RunUnpacker(std::string_view command, const std::string& bundle) {
  const std::size_t programEnd = command.find(' ');
  platform::Use().screen->Locate(support::kStatusRow, 1);
  return support::RunOutsideProgram(
      support::CommandWord(Cfg.ArchiverPath + std::string(command.substr(0, programEnd))) +
      std::string(command.substr(programEnd)) + support::CommandWord(Cfg.ScratchDir + bundle) +
      " " + support::CommandWord(UnpackDir()) + " > NUL");
}

// The unpacked files, each durable, go into ScratchDir (a packet whose name is taken under
// the next free VRK name) before the bundle that held them goes.
bool KeepUnpacked(const std::vector<std::string>& unpacked) {
  for (const std::string& name : unpacked) {
    if (support::SyncFile(UnpackDir() + name) != 0) return false;
    std::string placed = name;
    if (support::RenameIntoPlace(UnpackDir() + name, Cfg.ScratchDir, placed, "VRK*.PKT", 5) != 0)
      return false;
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

// A bundle holds packets: what an unpacker made of it counts only with one among it.
bool HoldsPacket(const std::vector<std::string>& unpacked) {
  return std::any_of(unpacked.begin(), unpacked.end(), [](const std::string& name) {
    return name.size() > 4 && text::UpperCased(name.substr(name.size() - 4)) == ".PKT";
  });
}

enum class Unpacking { kDone, kNotDurable, kNone };

// The configured command, then the fallbacks not tried yet, until one unpacks files.
Unpacking Unpack(std::string_view configured, const std::string& bundle) {
  std::vector<std::string_view> commands{configured};
  for (std::string_view fallback : support::UnpackFallbackOrder()) {
    if (std::find(commands.begin(), commands.end(), fallback) == commands.end())
      commands.push_back(fallback);
  }
  for (std::string_view command : commands) {
    EmptyUnpackDir();
    const int status = RunUnpacker(command, bundle);
    const std::vector<std::string> unpacked = UnpackedFiles();
    if (unpacked.empty()) continue;
    if (status == 0 && HoldsPacket(unpacked))
      return KeepUnpacked(unpacked) ? Unpacking::kDone : Unpacking::kNotDurable;
    // An unpacker that does not know this kind of archive may still leave a file, even say
    // it succeeded (arc takes a byte of a ZIP for a header and writes a name of garbage):
    // that is no packet, and the bundle is tried with the next one.
  }
  EmptyUnpackDir();
  return Unpacking::kNone;
}

}  // namespace

bool UnpackBundles() {
  if (Cfg.PacketPattern.empty()) return true;
  if (!platform::Use().files->IsDirectory(UnpackDir())) {
    if (const int status = support::MakeDirectory(UnpackDir()); status != 0) {
      shared::ReportFileError(UnpackDir(), status);
      return true;
    }
  }
  for (const std::string& bundle : IntakeListing(Cfg.ScratchDir, Cfg.PacketPattern)) {
    Status.ErrorStatus = 0;
    Status.StatusMessage.clear();
    const std::string_view command = support::UnpackCommand(Cfg.Archiver);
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
