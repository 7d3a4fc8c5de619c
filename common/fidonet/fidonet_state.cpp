#include "common/fidonet/fidonet_state.h"

namespace vorkel::fidonet {

void ResetFidonetState() { Fido = {}; }

}  // namespace vorkel::fidonet
