// The current message header and the run's packet.
#pragma once
#include <string>

#include "common/fidonet/msg_header.h"

namespace vorkel::fidonet {

struct FidonetState {
  MsgHeader Header;  // the current header; its addresses are the current origin/destination
  std::string CurrentPacketName;  // the run's packet in FidoInDir; empty until the first message
  bool PacketIsNew = false;       // the next AppendPacketMessage writes the packet header first
};

inline FidonetState Fido;

/// Resets the current MsgHeader and the run's packet state.
void ResetFidonetState();

}  // namespace vorkel::fidonet
