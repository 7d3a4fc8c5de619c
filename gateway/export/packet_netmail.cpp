// Netmail read from a packet: kept aside until the netmail road takes it.
#include "gateway/export/packet_netmail.h"

#include "gateway/shared/status_lines.h"

namespace vorkel::exporting {

StepResult ForwardPacketNetmail(PacketTally& tally, const std::string& packetName,
                                const std::string&) {
  // Not lost: the packet is set aside as .BAD for the sysop.
  ++tally.problems;
  shared::ShowAndLog(packetName + " holds netmail; it is set aside unsent");
  return StepResult::kDone;
}

}  // namespace vorkel::exporting
