// Resetting the current header and the run's packet state.
#include "common/fidonet/fidonet_state.h"

namespace vorkel::fidonet {

void ResetFidonetState() { Fido = {}; }

}  // namespace vorkel::fidonet
