// The current message header and the run's packet.
#pragma once
#include <cstdint>
#include <string>

#include "common/fidonet/msg_header.h"

namespace vorkel::fidonet {

struct FidonetState {
  MsgHeader Header;  // the current header; its addresses are the current origin/destination
  std::string CurrentPacketName;  // the name the run's packet got when it was finished
  std::int64_t PacketLength = 0;  // of the work packet; 0 until the run's first message
};

inline FidonetState Fido;

/// Resets the current MsgHeader and the run's packet state.
void ResetFidonetState();

}  // namespace vorkel::fidonet
