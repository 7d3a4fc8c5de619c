// The file system's composite steps, built from its single calls where a file system has no
// call of its own for them.
#include "platform/files.h"

namespace vorkel::platform {

int Files::Replace(const std::string& from, const std::string& to) {
  Remove(to);
  return Rename(from, to);
}

int Files::CreateWhole(const std::string& path, std::string_view data,
                       const std::string& temporary) {
  std::unique_ptr<File> file;
  int result = Open(temporary, OpenMode::kCreateNew, file);
  if (result != status::kOk) return result;
  result = file->Write(data.data(), data.size());
  const int closed = file->Close();
  if (result == status::kOk) result = closed;
  if (result == status::kOk) result = Rename(temporary, path);
  if (result != status::kOk) Remove(temporary);
  return result;
}

}  // namespace vorkel::platform
