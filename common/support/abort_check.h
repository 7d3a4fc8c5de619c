// The operator's abort check: every 5 seconds between steps, held around writes that must not be cut.
#pragma once

namespace vorkel::support {

struct AbortCheckState {
  bool Enabled = false;
  int Holds = 0;               // nesting depth of HoldAbortCheck
  double LastKeyRead = 0.0;    // clock seconds of the last keyboard read (or of enabling)
};

inline AbortCheckState AbortState;

inline constexpr const char* kAbortMessage = "< Aborted!  Outbound packet may be incomplete! >";

/// From start-up step 15 on, checkpoints act.  The first keyboard read comes 5 seconds later.
void EnableAbortCheck();
/// Checkpoints do nothing again (the end-of-run step must not be cut by a late abort).
void DisableAbortCheck();

/// A safe point between two steps.  When enabled and not held: a pending signal request, or
/// (at most every 5 seconds of the clock) an Escape read from the keyboard (other keys are
/// discarded), aborts: PendingLogLine and StatusMessage become
/// "< Aborted!  Outbound packet may be incomplete! >", it is shown on row 21 with the alarm,
/// the check is disabled, and the run ends (EndRun).
void AbortCheckpoint();

/// Holds nest.  Resuming the last hold runs a checkpoint at once, so it may end the run.
void HoldAbortCheck();
void ResumeAbortCheck();
bool AbortCheckHeld();

}  // namespace vorkel::support
