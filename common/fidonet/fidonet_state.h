// The current message header and the run's packet.
#pragma once

namespace vorkel::fidonet {

/// Resets the current MsgHeader and the run's packet state.
void ResetFidonetState();

}  // namespace vorkel::fidonet
