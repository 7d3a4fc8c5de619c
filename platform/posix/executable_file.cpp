// Whether a path names a program that can be run.
#include "platform/posix/executable_file.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vorkel::platform {

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

}  // namespace vorkel::platform
