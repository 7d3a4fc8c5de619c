// Replacing a text list's file whole, through a temporary file beside it.
#include "common/lists/list_text.h"

#include "common/support/file_ops.h"
#include "common/support/status.h"

namespace vorkel::lists {

int ReplaceFileContents(const std::string& file, std::string_view data) {
  std::string dir;
  std::string name;
  support::SplitPath(file, dir, name);
  const std::string temporary = dir + support::ReplaceExtension(name, "$$$");
  int status = support::WriteWholeFile(temporary, data);
  if (status == 0) {
    support::DeleteFile(file);
    status = support::RenameFile(temporary, file);
    // The old file still there (it could not be deleted): it stays as it was.
    if (status != 0 && support::FileExists(file)) support::DeleteFile(temporary);
  } else {
    support::DeleteFile(temporary);
  }
  support::Status.ErrorStatus = status;
  return status;
}

}  // namespace vorkel::lists
