// A file system decorator that makes chosen opens fail.
#include "platform/fake/faulty_files.h"

#include <strings.h>

namespace vorkel::platform {

void FaultyFiles::FailOpens(const std::string& name, int status, int count) {
  name_ = name;
  status_ = status;
  remaining_ = count;
}

int FaultyFiles::Open(const std::string& path, OpenMode mode, std::unique_ptr<File>& file) {
  bool named = !name_.empty() && path.size() >= name_.size() &&
               ::strcasecmp(path.c_str() + path.size() - name_.size(), name_.c_str()) == 0;
  if (named && remaining_ > 0) {
    --remaining_;
    ++refused_;
    file.reset();
    return status_;
  }
  return inner_.Open(path, mode, file);
}

}  // namespace vorkel::platform
