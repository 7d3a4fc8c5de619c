// Resetting the utility's program-wide values.
#include "utility/program_state.h"

#include "common/common_state.h"
#include "utility/utility_state.h"

namespace vorkel::utility {

void ResetProgramState() {
  common::ResetCommonState();
  Utility = {};
}

}  // namespace vorkel::utility
