// Files a run appends to again and again (its log, its packet), kept open between appends.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace vorkel::support {

/// How a kept file is recognised before each further append.
enum class KeptCheck {
  kByName,       // path still names the open file (one look-up of the path): a file renamed,
                 // replaced or deleted meanwhile is left and path opened anew
  kWhileLinked,  // the open file still has a name (one look at the open file): only a
                 // deleted file is left; a renamed one is still written where it went
};

/// How often it is recognised.
enum class KeptLook {
  kEveryAppend,
  kEverySecond,  // appends within a second of the last look write without one: for files
                 // whose change by another program is rare and costs nothing worse than
                 // that second's appends in the old file (the log, the run's own journals)
};

struct KeptFile {
  std::string path;
  KeptCheck check = KeptCheck::kByName;
  KeptLook look = KeptLook::kEveryAppend;
  double lookedAt = 0;        // seconds since midnight
  platform::FileStamp stamp;  // of the open file, when it was opened
  std::unique_ptr<platform::File> file;
};

struct KeptFilesState {
  std::vector<KeptFile> files;  // a few: one per path appended to
};

inline KeptFilesState KeptFiles;

/// Appends data to path in one write as AppendToFile does (created when missing, 55 when
/// another program holds it), but leaves the file open: the next append to the same path
/// writes to it when `check` recognises it (looked at as often as `look` says), and opens
/// path anew when it does not.  A file that cannot be recognised (no stamps) is closed after
/// the write.  A failed write closes it.  Stores the status in ErrorStatus and returns it.
int AppendKeepingOpen(const std::string& path, std::string_view data,
                      KeptCheck check = KeptCheck::kByName, KeptLook look = KeptLook::kEveryAppend);

/// Closes the file kept open for exactly path, if any.
void CloseKeptFile(const std::string& path);

/// Closes every kept file: before another program is run, and at the end of the run.
void CloseKeptFiles();

}  // namespace vorkel::support
