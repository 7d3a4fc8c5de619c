// Holding a list file with an exclusive lock for the time an editor has it open.
#include "utility/editors/list_hold.h"

#include <vector>

#include "common/lists/list_text.h"
#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/status.h"
#include "platform/dos_status.h"
#include "platform/platform.h"

namespace vorkel::editors {
namespace {

// Locks one list file, reads it through the locked handle and puts new contents in its place. Take
// settles the spelling on disk and gets the lock, ReadWhole and ReplaceAndRelease work only while
// it is held, and made_ decides whether ending the hold also deletes the file.
constexpr int kTries = 5;
constexpr double kPause = 0.25;

// path when it exists as written, else the entry of its directory that matches it in any case,
// else path (to be made).
std::string ExistingSpelling(const std::string& path) {
  platform::Files& files = *platform::Use().files;
  if (files.ExactNameExists(path)) return path;
  std::string dir;
  std::string name;
  support::SplitPath(path, dir, name);
  // List takes the name as a pattern, so a name with wildcards could pick some other file; it is
  // returned as written.
  if (name.find_first_of("*?") != std::string::npos) return path;
  std::vector<std::string> names;
  if (files.List(dir, name, names) == 0 && !names.empty()) return dir + names.front();
  return path;
}

}  // namespace

int ListHold::Take(const std::string& path) {
  Release();
  path_ = ExistingSpelling(path);
  // Asked before Lock, which makes a missing file: afterwards the name would exist either way and
  // made_ would stay false.
  const bool existed = platform::Use().files->ExactNameExists(path_);
  int status = platform::status::kOk;
  for (int attempt = 1; attempt <= kTries; ++attempt) {
    status = platform::Use().files->Lock(path_, holder_);
    if (status != platform::status::kAlreadyOpen) break;
    // No pause follows the last try, so five tries have four pauses of 0.25, a second in all.
    if (attempt < kTries) platform::Use().clock->Sleep(kPause);
  }
  if (status != platform::status::kOk) holder_.reset();
  made_ = Held() && !existed;
  support::Status.ErrorStatus = status;
  return status;
}

int ListHold::ReadWhole(std::string& data) {
  data.clear();
  int status = platform::status::kBadFileNumber;
  if (Held()) status = holder_->Seek(0);
  if (status == platform::status::kOk) status = support::ReadRest(*holder_, data);
  support::Status.ErrorStatus = status;
  return status;
}

int ListHold::ReplaceAndRelease(std::string_view data) {
  const std::string path = Held() ? path_ : std::string();
  const int status =
      Held() ? lists::ReplaceFileContents(path, data) : platform::status::kBadFileNumber;
  if (status == platform::status::kOk) {
    // The handle still belongs to the replaced file. If Take made that file its size is 0, and a
    // plain Release would then remove the new contents by name.
    Forget();
  } else {
    Release();
    support::Status.StatusMessage =
        "< " + path + " not saved:" + support::UtilityFileErrorText(status) + "! >";
  }
  return status;
}

void ListHold::Release() {
  if (!Held()) return;
  // Read before Close, while there is still a handle to ask.
  const bool empty = holder_->Size() == 0;
  holder_->Close();
  holder_.reset();
  if (made_ && empty) platform::Use().files->Remove(path_);
  made_ = false;
}

void ListHold::Forget() {
  made_ = false;
  Release();
}

}  // namespace vorkel::editors
