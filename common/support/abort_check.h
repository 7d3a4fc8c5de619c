// The operator's abort check: every 5 seconds between steps, held around writes that must not be
// cut.
#pragma once

namespace vorkel::support {

struct AbortCheckState {
  bool Enabled = false;
  int Holds = 0;             // nesting depth of HoldAbortCheck
  double LastKeyRead = 0.0;  // clock seconds of the last keyboard read (or of enabling)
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
/// Prefer AbortHold, which an early return or the run ending cannot leave held.
void HoldAbortCheck();
void ResumeAbortCheck();
bool AbortCheckHeld();

/// Holds the abort check from construction until Release or destruction, whichever comes
/// first.  Release resumes like ResumeAbortCheck: when it ends the last hold the checkpoint
/// runs at once, so an abort that arrived during the hold acts there (Release may end the
/// run).  The destructor only resumes, never running the checkpoint, since it may run while
/// the run is already ending and must not throw; so a scope left by an early return or an
/// exception without Release defers a waiting abort to the next checkpoint.  Call Release
/// where the guarded step is complete.
class AbortHold {
 public:
  AbortHold();
  ~AbortHold();
  AbortHold(const AbortHold&) = delete;
  AbortHold& operator=(const AbortHold&) = delete;

  /// Ends this hold early (later calls do nothing); see above.
  void Release();

 private:
  bool held_ = true;
};

}  // namespace vorkel::support
