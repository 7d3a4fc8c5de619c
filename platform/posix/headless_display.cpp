// The display without a terminal.
#include "platform/posix/headless_display.h"

#include <cstdio>

namespace vorkel::platform {

// Without a terminal standard output keeps stdio's block buffering: one write per block, not
// per line (a line per article).  Lines go out at the latest before another program is
// started, before the run waits (child_process.cpp, posix_clock.cpp) and at the exit.
void HeadlessDisplay::Announce(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

}  // namespace vorkel::platform
