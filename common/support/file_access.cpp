// Finding files: waiting for held ones, looking along PATH, and the operator texts.
#include "common/support/file_access.h"

#include <memory>

#include "common/support/console.h"
#include "common/support/file_ops.h"
#include "common/support/screen_rows.h"
#include "common/support/status.h"
#include "platform/dos_status.h"
#include "platform/platform.h"

namespace vorkel::support {

namespace st = platform::status;

namespace {

constexpr int kNoticeAfter = 5;
constexpr int kGiveUpAfter = 16;
constexpr const char* kProbeName = "!SCRAP!.$$$";

// Opens path for reading and closes it at once; the status lands in ErrorStatus.
int TryOpen(const std::string& path) {
  std::unique_ptr<platform::File> file;
  int status = OpenFile(path, platform::OpenMode::kRead, file);
  if (file) file->Close();
  return status;
}

// Makes attempt again while held(status) says another program holds the file: 16 attempts
// one second apart, the alarm and the notice after the 5th failure.
template <typename Attempt, typename Held>
int RetryWhileHeld(Attempt attempt, Held held, int& failures) {
  int status = attempt();
  while (held(status)) {
    ++failures;
    WaitSeconds(1.0);
    if (failures == kNoticeAfter) {
      SoundAlarm(Status.SoundLevel);
      PrintInColours(kMemoryRow, kNoticeColumn, " < Waiting for File to be released! > ", 14, 4);
    }
    if (failures >= kGiveUpAfter) {
      ClearRows(ConsoleWidth(), kMemoryRow, kMemoryRow, kColourNormal);
      break;
    }
    status = attempt();
  }
  return status;
}

// Tries path until another program lets go of it (a denied opening counts as held too).
int TryWhileHeld(const std::string& path, int& failures) {
  return RetryWhileHeld(
      [&] { return TryOpen(path); },
      [](int status) { return status == st::kAlreadyOpen || status == st::kPermissionDenied; },
      failures);
}

// A missing file in an existing, writable directory stays 53; otherwise the probe's code
// tells what is wrong with the directory (76 when it is missing).
int ProbeDirectory(const std::string& dir) {
  std::unique_ptr<platform::File> file;
  int status = OpenFile(dir + kProbeName, platform::OpenMode::kWrite, file);
  if (status != st::kOk) return status;
  file->Close();
  DeleteFile(dir + kProbeName);
  return st::kFileNotFound;
}

// A name with a path is split (remembered); otherwise dir gets its final "/".
bool SplitName(std::string& dir, std::string& name) {
  if (name.find('/') != std::string::npos) {
    SplitPath(std::string(name), dir, name);
    return true;
  }
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return false;
}

void JoinName(std::string& dir, std::string& name) {
  name = dir + name;
  dir.clear();
}

// Found in tryDir: ErrorStatus -1 and the directory as the message when that is a PATH one.
int Found(const std::string& dir, const std::string& tryDir) {
  Status.ErrorStatus = 0;
  if (tryDir != dir) {
    Status.ErrorStatus = -1;
    Status.StatusMessage = tryDir;
  }
  return 1;
}

int NotFound(const std::string& dir, const std::string& name, int status, const std::string& text) {
  Status.ErrorStatus = status;
  Status.StatusMessage = "< " + dir + name + text + "! >";
  return 0;
}

// The operator texts of both programs; the utility has no text of its own for 70.
struct ErrorTexts {
  int status;
  const char* gateway;
  const char* utility;
};
constexpr ErrorTexts kErrorTexts[] = {
    {st::kBadFileNumber, " Bad filename or number", " Bad Filename or Number"},
    {st::kFileNotFound, " File not found", " Not Found"},
    {st::kAlreadyOpen, " Already open", " Already Open"},
    {st::kDiskFull, " Disk full", " Disk Full"},
    {st::kBadFileName, " Bad filename", " Bad Filename"},
    {st::kTooManyFiles, " Too many files", " Too Many Files"},
    {st::kPermissionDenied, " Permission denied", " Unknown Access Error"},
    {st::kPathFileAccess, " Path/File access error", " Path/File Access Error"},
    {st::kPathNotFound, " Path not found", " Path not found"},
};

const ErrorTexts* TextsOf(int status) {
  for (const ErrorTexts& texts : kErrorTexts)
    if (texts.status == status) return &texts;
  return nullptr;
}

}  // namespace

int OpenWhileHeld(const std::string& path, platform::OpenMode mode,
                  std::unique_ptr<platform::File>& file) {
  int failures = 0;
  return RetryWhileHeld([&] { return OpenFile(path, mode, file); },
                        [](int status) { return status == st::kAlreadyOpen; }, failures);
}

std::string FileErrorText(int status) {
  if (status == st::kOk) return "";
  const ErrorTexts* texts = TextsOf(status);
  return texts != nullptr ? texts->gateway : " Unknown access error";
}

std::string UtilityFileErrorText(int status) {
  if (status == st::kOk) return "";
  const ErrorTexts* texts = TextsOf(status);
  return texts != nullptr ? texts->utility : " Unknown Access Error";
}

std::vector<std::string> PathDirectories(std::string_view pathVariable) {
  std::vector<std::string> dirs;
  if (pathVariable.empty()) return dirs;
  std::size_t start = 0;
  while (start <= pathVariable.size()) {
    std::size_t end = pathVariable.find(':', start);
    if (end == std::string_view::npos) end = pathVariable.size();
    std::string entry =
        platform::ToHostPath(pathVariable.substr(start, end - start), platform::Use().drives);
    if (!entry.empty() && entry.back() != '/') entry += '/';
    dirs.push_back(entry);
    start = end + 1;
  }
  return dirs;
}

std::vector<std::string> SearchPathDirectories() {
  return PathDirectories(platform::Use().env->Get("PATH"));
}

int FindFile(std::string& dir, std::string& name) {
  const bool split = SplitName(dir, name);
  Status.StatusMessage.clear();
  Status.ErrorStatus = 0;

  const std::vector<std::string> pathDirs = SearchPathDirectories();
  std::string tryDir = dir;
  int failures = 0;
  int status = TryWhileHeld(tryDir + name, failures);
  for (std::size_t next = 0; status == st::kFileNotFound && next < pathDirs.size(); ++next) {
    tryDir = pathDirs[next];
    status = TryWhileHeld(tryDir + name, failures);
    // A PATH entry that is no directory does not end the search.
    if (status == st::kPathNotFound) status = st::kFileNotFound;
  }

  int result = 0;
  if (status == st::kOk) {
    result = Found(dir, tryDir);
  } else {
    if (status == st::kFileNotFound) status = ProbeDirectory(dir);
    NotFound(dir, name, status, FileErrorText(status));
  }
  if (split) JoinName(dir, name);
  return result;
}

int UtilityFindFile(std::string& dir, std::string& name) {
  const bool split = SplitName(dir, name);
  Status.StatusMessage.clear();
  Status.ErrorStatus = 0;

  int result = 0;
  int status = TryOpen(dir + name);
  if (status == st::kOk) {
    result = Found(dir, dir);
  } else {
    // The given directory once more, then every PATH entry until one works; when none does,
    // the given directory's status is the one reported.
    int given = status = TryOpen(dir + name);
    std::string tryDir = dir;
    for (const std::string& pathDir : SearchPathDirectories()) {
      if (status == st::kOk) break;
      tryDir = pathDir;
      status = TryOpen(tryDir + name);
    }
    if (status == st::kOk)
      result = Found(dir, tryDir);
    else
      NotFound(dir, name, given, UtilityFileErrorText(given));
  }
  if (split) JoinName(dir, name);
  return result;
}

}  // namespace vorkel::support
