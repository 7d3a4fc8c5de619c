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
#include "gateway/export/unpack_journal.h"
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

std::vector<std::string> ScratchFiles() {
  std::vector<std::string> names;
  platform::Use().files->List(Cfg.ScratchDir, "*.*", names);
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
// the next free VRK name) before the bundle that held them goes; placed gets their names
// there.
bool KeepUnpacked(const std::vector<std::string>& unpacked, std::vector<std::string>& placed) {
  for (const std::string& name : unpacked) {
    if (support::SyncFile(UnpackDir() + name) != 0) return false;
    std::string into = name;
    if (support::RenameIntoPlace(UnpackDir() + name, Cfg.ScratchDir, into, "VRK*.PKT", 5) != 0)
      return false;
    placed.push_back(into);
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

// A failing unpacker that wrote bytes knew the archive and stopped while writing it out (a
// full disk, a folder that refuses files); a misfit archiver writes nothing, or an empty
// file at most.
bool WroteBytes(const std::vector<std::string>& unpacked) {
  return std::any_of(unpacked.begin(), unpacked.end(), [](const std::string& name) {
    return support::FileLength(UnpackDir() + name) > 0;
  });
}

void DeleteAll(const std::vector<std::string>& names) {
  for (const std::string& name : names) support::DeleteFile(Cfg.ScratchDir + name);
}

enum class Unpacking { kDone, kNotDurable, kCutShort, kNone };

struct Unpacked {
  Unpacking result = Unpacking::kNone;
  std::vector<std::string> added;  // the bundle's files as placed in ScratchDir
};

// The configured command, then the fallbacks not tried yet, until one unpacks a packet.
Unpacked Unpack(std::string_view configured, const std::string& bundle) {
  std::vector<std::string_view> commands{configured};
  for (std::string_view fallback : support::UnpackFallbackOrder()) {
    if (std::find(commands.begin(), commands.end(), fallback) == commands.end())
      commands.push_back(fallback);
  }
  Unpacked outcome;
  for (std::string_view command : commands) {
    EmptyUnpackDir();
    const int status = RunUnpacker(command, bundle);
    const std::vector<std::string> unpacked = UnpackedFiles();
    if (unpacked.empty()) continue;
    if (status == 0 && HoldsPacket(unpacked)) {
      outcome.result =
          KeepUnpacked(unpacked, outcome.added) ? Unpacking::kDone : Unpacking::kNotDurable;
      EmptyUnpackDir();
      return outcome;
    }
    // An unpacker that does not know this kind of archive may still leave a file, even say
    // it succeeded (arc takes a byte of a ZIP for a header and writes a name of garbage):
    // that is no packet, and the bundle is tried with the next one.  Nor is what one left
    // that stopped half-way: the bundle is unpacked again next time.
    if (status != 0 && WroteBytes(unpacked)) {
      EmptyUnpackDir();
      outcome.result = Unpacking::kCutShort;
      return outcome;
    }
  }
  EmptyUnpackDir();
  return outcome;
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
    const std::string path = Cfg.ScratchDir + bundle;
    // A run stopped from here on leaves the journal: the next one unpacks the bundle afresh.
    if (const int status = JournalUnpacking(bundle, ScratchFiles()); status != 0) {
      EndUnpackJournal();
      shared::ReportLeftForNextRun(path, status);
      continue;
    }
    const Unpacked unpacked = Unpack(command, bundle);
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
