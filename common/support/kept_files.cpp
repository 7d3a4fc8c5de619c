// Appends without an opening per call: one look-up instead of open, lock test and close,
// which matters for the log line and packet message written per article.
#include "common/support/kept_files.h"

#include <algorithm>

#include "common/support/day_span.h"
#include "common/support/file_ops.h"
#include "common/support/status.h"
#include "platform/dos_status.h"
#include "platform/platform.h"

namespace vorkel::support {

namespace {

std::vector<KeptFile>::iterator KeptFor(const std::string& path) {
  return std::find_if(KeptFiles.files.begin(), KeptFiles.files.end(),
                      [&](const KeptFile& kept) { return kept.path == path; });
}

// Identity, not Stamp: a look at the times before every append would make each append
// write the file's inode as well.
bool Recognised(KeptFile& kept) {
  if (kept.look == KeptLook::kEverySecond) {
    const double now = platform::Use().clock->SecondsSinceMidnight();
    if (WithinSpan(kept.lookedAt, now, 1.0)) return true;
    kept.lookedAt = now;
  }
  platform::FileStamp now;
  if (kept.check == KeptCheck::kWhileLinked)
    return kept.file->Identity(now) == platform::status::kOk && now.links > 0;
  return platform::Use().files->Identity(kept.path, now) == platform::status::kOk &&
         now.SameFile(kept.stamp);
}

// The kept file of path when it is recognised; one that is not is closed and forgotten.
platform::File* StillKept(const std::string& path) {
  const auto kept = KeptFor(path);
  if (kept == KeptFiles.files.end()) return nullptr;
  if (Recognised(*kept)) return kept->file.get();
  kept->file->Close();
  KeptFiles.files.erase(kept);
  return nullptr;
}

}  // namespace

int AppendKeepingOpen(const std::string& path, std::string_view data, KeptCheck check,
                      KeptLook look) {
  if (platform::File* file = StillKept(path)) {
    const int status = file->Write(data.data(), data.size());
    if (status != platform::status::kOk) CloseKeptFile(path);
    Status.ErrorStatus = status;
    return status;
  }
  std::unique_ptr<platform::File> file;
  int status = OpenFile(path, platform::OpenMode::kAppend, file);
  if (status != platform::status::kOk) return status;
  status = file->Write(data.data(), data.size());
  platform::FileStamp stamp;
  if (status == platform::status::kOk && file->Stamp(stamp) == platform::status::kOk) {
    const double now = platform::Use().clock->SecondsSinceMidnight();
    KeptFiles.files.push_back({path, check, look, now, stamp, std::move(file)});
  } else {
    const int closed = file->Close();
    if (status == platform::status::kOk) status = closed;
  }
  Status.ErrorStatus = status;
  return status;
}

void CloseKeptFile(const std::string& path) {
  const auto kept = KeptFor(path);
  if (kept == KeptFiles.files.end()) return;
  kept->file->Close();
  KeptFiles.files.erase(kept);
}

void CloseKeptFiles() {
  for (KeptFile& kept : KeptFiles.files) kept.file->Close();
  KeptFiles.files.clear();
}

}  // namespace vorkel::support
