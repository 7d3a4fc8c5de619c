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
#include "gateway/export/unpack_journal.h"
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

struct Unpacked {
  Unpacking result = Unpacking::kNone;
  std::vector<std::string> added;  // the files of a bundle unpacked (kDone, kNotDurable)
};

// A failing unpacker that wrote bytes knew the archive and stopped while writing it out (a
// full disk, a folder that refuses files); a misfit archiver writes nothing, or an empty
// file at most.
bool WroteBytes(const std::vector<std::string>& added) {
  return std::any_of(added.begin(), added.end(), [](const std::string& name) {
    return support::FileLength(Cfg.ScratchDir + name) > 0;
  });
}

void DeleteAll(const std::vector<std::string>& names) {
  for (const std::string& name : names) support::DeleteFile(Cfg.ScratchDir + name);
}

// The configured command, then the fallbacks not tried yet, until one adds files to what
// ScratchDir held before (sorted).
Unpacked Unpack(std::string_view configured, const std::string& bundle,
                std::vector<std::string> before) {
  std::vector<std::string_view> commands{configured};
  for (std::string_view fallback : shared::UnpackFallbackOrder()) {
    if (std::find(commands.begin(), commands.end(), fallback) == commands.end())
      commands.push_back(fallback);
  }
  // What a command left unchanged is the next command's "before": no second listing.
  for (std::string_view command : commands) {
    const int status = RunUnpacker(command, bundle);
    std::vector<std::string> after = ScratchFiles();
    std::vector<std::string> added = Added(before, after);
    if (added.empty()) {
      before = std::move(after);
      continue;
    }
    if (status == 0)
      return {KeepAdded(added) ? Unpacking::kDone : Unpacking::kNotDurable, std::move(added)};
    // An unpacker that failed on another kind of archive may still leave a file (arc leaves
    // an empty one under a name of garbage): that is no packet, and the bundle is not read.
    // Nor is what one left that stopped half-way: the bundle is unpacked again next time.
    const bool cutShort = WroteBytes(added);
    DeleteAll(added);
    if (cutShort) return {Unpacking::kCutShort, {}};
    before = ScratchFiles();
  }
  return {};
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
    const std::string path = Cfg.ScratchDir + bundle;
    // A run stopped from here on leaves the journal: the next one unpacks the bundle afresh.
    std::vector<std::string> before = ScratchFiles();
    if (const int status = JournalUnpacking(bundle, before); status != 0) {
      EndUnpackJournal();
      shared::ReportLeftForNextRun(path, status);
      continue;
    }
    const Unpacked unpacked = Unpack(command, bundle, std::move(before));
    const Unpacking result = unpacked.result;
    if (result == Unpacking::kDone) {
      const int status = support::DeleteFile(path);
      // Packets whose bundle stays would be read again from it.
      if (status != 0) DeleteAll(unpacked.added);
      EndUnpackJournal();
      if (status != 0) shared::ReportLeftForNextRun(path, status);
      continue;
    }
    EndUnpackJournal();
    if (result == Unpacking::kCutShort) {
      shared::ShowAndLog("< " + path + " was unpacked only in part!  Left for the next run. >");
      continue;
    }
    if (result == Unpacking::kNotDurable) {
      // A file error, not bad content: the bundle is unpacked again by the next run, and
      // nothing of it is read now.
      const int status = Status.ErrorStatus;
      DeleteAll(unpacked.added);
      shared::ReportLeftForNextRun(path, status);
      continue;
    }
    shared::ShowAndLog("< Can't unarchive " + bundle + "! >");
    SetAsideInScratch(bundle, "BAD");
  }
  return true;
}

}  // namespace vorkel::exporting
