// Puts every program-wide value of the utility back to its start value.
#pragma once

namespace vorkel::utility {

/// The common folders' state (status, settings, console colours, lists) and the utility's own
/// as at program start; every test fixture of the utility calls it.
void ResetProgramState();

}  // namespace vorkel::utility
