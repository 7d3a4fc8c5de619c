// Writing under a temporary name, taking back appends, and the delivery journal.
#include "common/support/safe_files.h"

#include <fmt/format.h>
#include <charconv>
#include <iterator>
#include <memory>

#include "common/support/directory_scan.h"
#include "common/support/file_ops.h"
#include "common/support/kept_files.h"
#include "common/support/status.h"
#include "platform/dos_status.h"

namespace vorkel::support {

namespace st = platform::status;

namespace {

// Writes data as the file path opened in mode, removed again when the write fails.
int WriteWhole(const std::string& path, std::string_view data, platform::OpenMode mode) {
  std::unique_ptr<platform::File> file;
  int status = OpenFile(path, mode, file);
  // A failed open returns before the removal below, so with kCreateNew a file that was already
  // there is left alone.
  if (status != st::kOk) return status;
  status = file->Write(data.data(), data.size());
  // The file is closed even after a failed write. A failed close counts as a failed write, but
  // never hides an earlier status.
  const int closed = file->Close();
  if (status == st::kOk) status = closed;
  if (status != st::kOk) {
    DeleteFile(path);
    // DeleteFile has just stored its own status, so the one that made the write fail is put back.
    Status.ErrorStatus = status;
  }
  return status;
}

}  // namespace

int WriteNewFile(const std::string& path, std::string_view data) {
  return WriteWhole(path, data, platform::OpenMode::kWrite);
}

int WriteFreshFile(const std::string& path, std::string_view data) {
  return WriteWhole(path, data, platform::OpenMode::kCreateNew);
}

int CreateWholeFile(const std::string& dir, const std::string& name, std::string_view data) {
  return CreateWhole(dir + name, data, dir + ReplaceExtension(name, "TMP"));
}

int CutFileBack(const std::string& path, std::int64_t length) {
  // The kept handle goes first, so that the next append opens the file anew instead of writing
  // through a handle from before the cut.
  CloseKeptFile(path);
  // A negative length removes the file too. The status is then that of the deletion.
  if (length <= 0) return DeleteFile(path);
  std::unique_ptr<platform::File> file;
  int status = OpenFile(path, platform::OpenMode::kUpdate, file);
  if (status != st::kOk) return status;
  status = file->Truncate(length);
  const int closed = file->Close();
  // The first failure wins: the close status is reported only when the truncation succeeded.
  Status.ErrorStatus = status == st::kOk ? closed : status;
  return Status.ErrorStatus;
}

void RemoveKeptFile(const std::string& path) {
  CloseKeptFile(path);
  if (FileExists(path)) DeleteFile(path);
}

int SyncFile(const std::string& path) {
  std::unique_ptr<platform::File> file;
  // Opened for reading only, which leaves the contents as they are while their data is flushed.
  int status = OpenFile(path, platform::OpenMode::kRead, file);
  if (status != st::kOk) return status;
  status = file->Sync();
  const int closed = file->Close();
  Status.ErrorStatus = status == st::kOk ? closed : status;
  return Status.ErrorStatus;
}

// Makes at most nine renames, the given name and eight further ones. Any status other than
// kFileExists ends the attempts at once, and after a failure name holds the last name tried.
int RenameIntoPlace(const std::string& from, const std::string& dir, std::string& name,
                    const std::string& pattern, int width) {
  int status = RenameFile(from, dir + name);
  // Another program may take the name between choosing and renaming: a few more names.
  for (int tries = 0; status == st::kFileExists && tries < 8; ++tries) {
    // NextFileName overwrites both its pattern and its width, so each try starts from fresh
    // copies. It finds the name just lost taken and scans the directory again.
    name = pattern;
    int digits = width;
    NextFileName(dir, name, digits);
    status = RenameFile(from, dir + name);
  }
  return status;
}

int JournalDelivered(const std::string& path, std::int64_t length, const std::string& name) {
  return JournalDelivered(path, std::vector<JournalEntry>{{length, name}});
}

// The lines are joined first so that they go out in a single append. Entries of 120 for A.PKT and
// 95 for B.PKT become "120 A.PKT" and "95 B.PKT", each with its line end.
int JournalDelivered(const std::string& path, const std::vector<JournalEntry>& entries) {
  std::string lines;
  for (const JournalEntry& entry : entries)
    fmt::format_to(std::back_inserter(lines), "{} {}\n", entry.length, entry.name);
  // Nobody else renames the journal: a look at the open file is enough, once a second.
  return AppendKeepingOpen(path, lines, KeptCheck::kWhileLinked, KeptLook::kEverySecond);
}

std::vector<JournalEntry> ReadJournal(const std::string& path) {
  std::vector<JournalEntry> entries;
  std::string data;
  if (!FileExists(path) || ReadWholeFile(path, data) != st::kOk) return entries;
  std::size_t start = 0;
  // Only text closed by a line end is looked at, so an unfinished last line never becomes an
  // entry. The step also runs after each continue, which skips just the one bad line.
  for (std::size_t end = data.find('\n'); end != std::string::npos;
       start = end + 1, end = data.find('\n', start)) {
    const std::size_t blank = data.find(' ', start);
    // A blank beyond end belongs to a later line, so this line has none and is passed over.
    if (blank == std::string::npos || blank > end) continue;
    JournalEntry entry;
    const auto parsed = std::from_chars(data.data() + start, data.data() + blank, entry.length);
    // The number must fill everything before the blank: "12x A.PKT" is skipped, not read as 12.
    if (parsed.ec != std::errc() || parsed.ptr != data.data() + blank) continue;
    // The name runs from the first blank to the line end, so blanks inside a name survive.
    entry.name = data.substr(blank + 1, end - blank - 1);
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace vorkel::support
