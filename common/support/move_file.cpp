// Moving a file without overwriting, copying when a rename cannot do it.
#include "common/support/console.h"
#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/outside_programs.h"
#include "common/support/screen_rows.h"
#include "common/support/status.h"
#include "platform/dos_status.h"
#include "platform/platform.h"

namespace vorkel::support {

namespace {

void ReportPresent(const std::string& toDir, const std::string& toName) {
  Status.ErrorStatus = platform::status::kFileExists;
  Status.StatusMessage = "< " + toDir + toName + "  Presently exists! >";
}

// The rename failed (typically across file systems): copy, and delete the source only when
// the copy is complete, so the file is never lost; a source that cannot be deleted (a
// read-only folder) takes its copy back, so the file is never in both places either.
void CopyInstead(const std::string& from, const std::string& to, int renameStatus) {
  {
    SavedCursor saved;
    platform::Use().screen->Locate(kStatusRow, 1);
    RunOutsideProgram("COPY " + CommandWord(from) + " " + CommandWord(to) + " > NUL");
    std::int64_t length = FileLength(from);
    if (length >= 0 && FileLength(to) == length) {
      const int deleted = DeleteFile(from);
      if (deleted != 0) DeleteFile(to);
      Status.ErrorStatus = deleted;
    } else {
      if (FileExists(to)) DeleteFile(to);
      Status.ErrorStatus = renameStatus;
    }
    ClearRows(ConsoleWidth(), kStatusRow, kStatusAreaLastRow, kColourNormal);
  }
  RefreshScreen();
}

}  // namespace

void MoveFile(const std::string& fromDir, const std::string& fromName, const std::string& toDir,
              std::string& toName, const std::string& newExtension) {
  if (!newExtension.empty()) toName = ReplaceExtension(toName, newExtension);
  // Only toDir can hold the target (a namesake along PATH is no obstacle), and a file held
  // open there is present all the same: exact names, no search, no waiting, so that setting
  // thousands of files aside costs what renaming them does.
  if (NameTaken(toDir, toName)) {
    ReportPresent(toDir, toName);
    return;
  }
  Status.ErrorStatus = 0;
  Status.StatusMessage.clear();
  const std::string from = fromDir + fromName;
  const std::string to = toDir + toName;
  int status = RenameFile(from, to);
  if (status == platform::status::kOk) return;
  if (status == platform::status::kFileExists) {
    ReportPresent(toDir, toName);
    return;
  }
  CopyInstead(from, to, status);
}

}  // namespace vorkel::support
