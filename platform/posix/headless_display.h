// The display without a terminal (cron, CI): no screen, each announced line on stdout.
#pragma once
#include "platform/null_services.h"

namespace vorkel::platform {

/// Shows nothing, as the null display, but keeps the run's lines for whoever reads its output.
class HeadlessDisplay : public NullDisplay {
 public:
  /// Writes line and a line feed to standard output (buffered).
  void Announce(std::string_view line) override;
};

}  // namespace vorkel::platform
