// The configuration path check: every step in order, the first problem ending it.
#include "utility/path_check.h"

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "common/support/archivers.h"
#include "common/support/console.h"
#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "platform/dos_status.h"
#include "platform/platform.h"
#include "platform/program_presence.h"
#include "utility/prompts.h"

namespace vorkel::utility {

namespace {

using support::Cfg;
using support::Status;

constexpr const char* kChecking = "Checking Configuration Paths";
constexpr const char* kNoMemoryFigures = "< System does not support memory checks! >";
constexpr const char* kDriveNotReady = "< Drive not ready! >";
constexpr const char* kInvalidPath = "< Invalid path! >";
constexpr const char* kDefaultDuplicateName = "VORKEL.DUP";

// Sets the message that ends the check; false for the caller to return.
bool Fail(std::string message) {
  Status.StatusMessage = std::move(message);
  return false;
}

// A look-up with the utility's FindFile.  Found, or (where allowed) merely not found: true,
// and the message it left is dropped.  Otherwise its message stays.
bool LookUp(std::string dir, std::string name, bool mayBeMissing) {
  const bool found = support::UtilityFindFile(dir, name) == 1;
  const bool passes =
      found || (mayBeMissing && Status.ErrorStatus == platform::status::kFileNotFound);
  if (passes) {
    Status.StatusMessage.clear();
    Status.ErrorStatus = 0;
  }
  return passes;
}

struct ListFile {
  const std::string& path;
  const char* what;  // for the message when a required file has no setting
  bool required;
};

// As the gateway takes it: an empty setting names the home directory's VORKEL.DUP.
std::string DuplicateFilePath() {
  return Cfg.DuplicateFile.empty() ? Cfg.HomeDir + kDefaultDuplicateName : Cfg.DuplicateFile;
}

bool CheckListFiles() {
  const std::string duplicateFile = DuplicateFilePath();
  const ListFile kListFiles[] = {
      {Cfg.AddressListFile, "address list", false},
      {Cfg.InternetListFile, "InterNet address list", false},
      {Cfg.NewsgroupTableFile, "newsgroup table", true},
      {Cfg.SequenceFile, "sequence number file", true},
      {duplicateFile, "duplicate file", true},
      {Cfg.BlockingListFile, "blocking list", false},
  };
  for (const ListFile& list : kListFiles) {
    // A file that may be missing needs no setting either (a blocking list is optional).
    if (list.path.empty()) {
      if (!list.required) continue;
      return Fail(std::string("< No ") + list.what + " named in VORKEL.CFG! >");
    }
    if (!LookUp("", list.path, !list.required)) return false;
  }
  return true;
}

// dir (a directory setting) as seen from the directory the check started in: the home
// directory is current by the time the last checks run.
std::string SeenFrom(const std::string& startDir, const std::string& dir) {
  return dir.empty() || dir.front() != '/' ? startDir + dir : dir;
}

// The program the gateway would run for ArchiverPath + name.
bool CheckProgram(const std::string& name, const std::string& startDir) {
  const std::string dir = SeenFrom(startDir, Cfg.ArchiverPath);
  const platform::ProgramPresence presence =
      platform::LookUpProgram(dir + name, support::SearchPathDirectories());
  if (presence.present) return true;
  if (presence.tool.empty()) return Fail("< " + dir + name + " Not Found! >");
  return Fail("< " + name + " needs " + presence.tool + ": install the Debian package " +
              presence.package + "! >");
}

bool CheckDirectory(const std::string& dir) { return LookUp(dir, kProbeName, true); }

bool CheckDirectories() {
  for (const std::string* dir : {&Cfg.LogDir, &Cfg.InternetInDir, &Cfg.InternetBatchDir,
                                 &Cfg.FidoInDir, &Cfg.FidoOutDir, &Cfg.NetmailDir})
    if (!CheckDirectory(*dir)) return false;
  if (!Cfg.NetsPattern.empty() && !CheckDirectory(Cfg.NetsOutDir)) return false;
  if (!Cfg.ArchiverPath.empty() && !CheckDirectory(Cfg.ArchiverPath)) return false;
  if (!Cfg.ArchiveDir.empty() && !CheckDirectory(Cfg.ArchiveDir)) return false;
  return true;
}

bool CheckScratchDirectory() {
  if (CheckDirectory(Cfg.ScratchDir)) return true;
  std::string made = Cfg.ScratchDir;
  if (!made.empty() && made.back() == '/') made.pop_back();
  support::MakeDirectory(made);
  return CheckDirectory(Cfg.ScratchDir);
}

bool CheckMemory() {
  const platform::MemoryFigures figures = platform::Use().memory->Figures();
  if (figures.freeBytes <= 0) return Fail(kNoMemoryFigures);
  support::ShowMemoryFigures(figures.freeBytes, figures.freeText);
  return true;
}

// The first word of a command prefix: the program's name.
std::string ProgramOf(std::string_view command) {
  return std::string(command.substr(0, command.find(' ')));
}

// The archiver the import packs with and the export unpacks with (an empty setting: no
// packing, unpacking as ZIP).
bool CheckArchiver(const std::string& startDir) {
  if (!Cfg.Archiver.empty() && support::FindArchiver(Cfg.Archiver) == nullptr)
    return Fail("< Unknown Archiver: " + Cfg.Archiver + "! >");
  const std::string pack = ProgramOf(support::PackCommand(Cfg.Archiver));
  if (!pack.empty() && !CheckProgram(pack, startDir)) return false;
  const std::string unpack = ProgramOf(support::UnpackCommand(Cfg.Archiver));
  return unpack == pack || CheckProgram(unpack, startDir);
}

std::string DirectoryOf(const std::string& path) {
  std::string dir;
  std::string name;
  support::SplitPath(path, dir, name);
  return dir;
}

// Where the gateway creates, renames or deletes files: its spool and FidoNet directories,
// its home and scratch directories, and those of the lists it rewrites.
bool CheckWritable(const std::string& startDir) {
  std::vector<std::string> dirs{Cfg.LogDir,    Cfg.InternetInDir, Cfg.InternetBatchDir,
                                Cfg.FidoInDir, Cfg.FidoOutDir,    Cfg.NetmailDir};
  if (!Cfg.NetsPattern.empty()) dirs.push_back(Cfg.NetsOutDir);
  if (!Cfg.ArchiveDir.empty()) dirs.push_back(Cfg.ArchiveDir);
  dirs.push_back(Cfg.HomeDir);
  dirs.push_back(Cfg.ScratchDir);
  for (const std::string& list :
       {Cfg.InternetListFile, Cfg.AddressListFile, Cfg.SequenceFile, DuplicateFilePath()})
    if (!list.empty()) dirs.push_back(DirectoryOf(list));
  platform::Files& files = *platform::Use().files;
  for (const std::string& dir : dirs)
    if (!files.IsWritableDirectory(SeenFrom(startDir, dir)))
      return Fail("< " + SeenFrom(startDir, dir) + " Not Writable! >");
  return true;
}

bool HasUnmappedDrive(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// HomeDir current: the message of the step that failed, or empty.
std::string EnterHomeDirectory() {
  if (Cfg.HomeDir.empty()) return {};
  if (HasUnmappedDrive(Cfg.HomeDir)) return kDriveNotReady;
  std::string dir = Cfg.HomeDir;
  if (dir.size() >= 3) dir.pop_back();
  return platform::Use().files->ChangeDirectory(dir) == platform::status::kOk ? std::string()
                                                                              : kInvalidPath;
}

// The checks before the home directory is entered, in their order.
bool CheckPresence(const std::string& startDir) {
  return CheckListFiles() && CheckProgram("ZCAT.EXE", startDir) &&
         CheckProgram("COMPRESS.EXE", startDir) && CheckDirectories() && CheckScratchDirectory() &&
         CheckMemory();
}

// What a first run needs besides: the archiver's programs, directories it can write.
bool CheckFirstRunNeeds(const std::string& startDir) {
  return CheckArchiver(startDir) && CheckWritable(startDir);
}

// A message line that also goes out as a plain line where there is no terminal.
void ShowResult(const std::string& message) {
  MessageLine(kPromptRow, message, support::kColourError);
  platform::Use().display->Announce(message);
}

}  // namespace

bool CheckConfigurationPaths() {
  support::PrintInColours(kLastRow, 1, std::string(" ") + kChecking + " ", 0, 6);
  platform::Use().display->Announce(kChecking);
  const std::string startDir = platform::Use().files->CurrentDirectory();
  if (!CheckPresence(startDir)) return false;
  const std::string problem = EnterHomeDirectory();
  if (problem.empty() && !CheckFirstRunNeeds(startDir)) return false;
  ShowResult(problem.empty() ? kAllLocated : problem);
  Status.StatusMessage.clear();
  Status.ErrorStatus = 0;
  return problem.empty();
}

}  // namespace vorkel::utility
