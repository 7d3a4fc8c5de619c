// The end-of-run step every gateway run goes through.
#pragma once
#include "common/support/status.h"

namespace vorkel::run {

/// Saves the duplicate histories, writes Status.PendingLogLine when still pending (at LogLevel),
/// then leaves Status.StatusMessage on row 21 (colour scheme entry 5, not flashing, with the
/// alarm) or, without a message, clears the screen after a 3-second pause.  The cursor ends
/// visible at row 21, column 1.  Disables the abort check: nothing ends the run a second time.
void EndOfRun();

}  // namespace vorkel::run
