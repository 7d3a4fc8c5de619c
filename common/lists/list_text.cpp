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
  // One step: a stop can never leave the list gone with only its temporary copy there.
  if (status == 0) status = support::ReplaceFile(temporary, file);
  if (status != 0) support::DeleteFile(temporary);
  support::Status.ErrorStatus = status;
  return status;
}

}  // namespace vorkel::lists
