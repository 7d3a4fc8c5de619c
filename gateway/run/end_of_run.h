// The end-of-run step every gateway run goes through.
#pragma once

namespace vorkel::run {

/// Saves the duplicate histories, writes Run.PendingLogLine when still pending (at LogLevel),
/// then leaves Run.StatusMessage on row 21 (colour scheme entry 5, not flashing, with the
/// alarm) or, without a message, clears the screen after a 3-second pause.  The cursor ends
/// visible at row 21, column 1.  Disables the abort check: nothing ends the run a second time.
void EndOfRun();

}  // namespace vorkel::run
