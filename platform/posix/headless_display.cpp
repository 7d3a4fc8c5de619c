// The display without a terminal.
#include "platform/posix/headless_display.h"

#include <cstdio>

namespace vorkel::platform {

void HeadlessDisplay::Announce(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace vorkel::platform
