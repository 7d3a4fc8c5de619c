// The log line that sums up the echomail one packet sent to the news batch.
#pragma once
#include <string>

namespace vorkel::exporting {

/// packetName + " " + passed + " of " + read + " Messages to InterNet in: " + batchName,
/// for example "0001A2B3.PKT 3 of 5 Messages to InterNet in: 0A1F.DAT".
std::string SummaryLine(const std::string& packetName, int passed, int read,
                        const std::string& batchName);

}  // namespace vorkel::exporting
