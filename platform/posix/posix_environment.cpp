// The process environment.
#include "platform/posix/posix_environment.h"

#include <cstdlib>

namespace vorkel::platform {

// An unset variable and one set to nothing both come back as an empty string.
std::string PosixEnvironment::Get(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace vorkel::platform
