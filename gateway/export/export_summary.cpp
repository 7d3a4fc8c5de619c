// The log line that sums up the echomail one packet sent to the news batch.
#include "gateway/export/export_summary.h"

#include <fmt/format.h>

namespace vorkel::exporting {

std::string SummaryLine(const std::string& packetName, int passed, int read,
                        const std::string& batchName) {
  return fmt::format("{} {} of {} Messages to InterNet in: {}", packetName, passed, read,
                     batchName);
}

}  // namespace vorkel::exporting
