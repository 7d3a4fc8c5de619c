// Puts every program-wide value of the gateway back to its start value.
#pragma once

namespace vorkel::run {

/// Every test fixture calls this; the program-wide instances are the only mutable state.
void ResetProgramState();

}  // namespace vorkel::run
