// The operator's abort check.
#include "common/support/abort_check.h"

#include "common/support/console.h"
#include "common/support/run_end.h"
#include "common/support/screen_rows.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "platform/abort_request.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

namespace vorkel::support {

namespace {

constexpr double kKeyInterval = 5.0;
constexpr double kSecondsPerDay = 86400.0;

double Now() { return platform::Use().clock->SecondsSinceMidnight(); }

// Seconds from then to now on the time of day, across midnight.
double SecondsSince(double then, double now) {
  double elapsed = now - then;
  return elapsed < 0 ? elapsed + kSecondsPerDay : elapsed;
}

[[noreturn]] void Abort() {
  // Disabled first: the status display and the end-of-run step run no further checkpoints.
  AbortState.Enabled = false;
  platform::ClearAbortRequest();
  Status.PendingLogLine = kAbortMessage;
  Status.StatusMessage = kAbortMessage;
  ShowStatus(Cfg.FlashOff, Status.StatusMessage, kStatusRow, Status.SoundLevel, kColourError);
  EndRun();
}

}  // namespace

void EnableAbortCheck() {
  AbortState.Enabled = true;
  AbortState.LastKeyRead = Now();
}

void DisableAbortCheck() { AbortState.Enabled = false; }

void AbortCheckpoint() {
  if (!AbortState.Enabled || AbortState.Holds > 0) return;
  if (platform::AbortRequested()) Abort();
  double now = Now();
  if (SecondsSince(AbortState.LastKeyRead, now) < kKeyInterval) return;
  AbortState.LastKeyRead = now;
  if (platform::Use().keyboard->ReadKey() == platform::key::kEscape) Abort();
}

void HoldAbortCheck() { ++AbortState.Holds; }

void ResumeAbortCheck() {
  if (AbortState.Holds == 0) return;
  if (--AbortState.Holds == 0) AbortCheckpoint();
}

bool AbortCheckHeld() { return AbortState.Holds > 0; }

AbortHold::AbortHold() { HoldAbortCheck(); }

AbortHold::~AbortHold() {
  if (held_ && AbortState.Holds > 0) --AbortState.Holds;
}

void AbortHold::Release() {
  if (!held_) return;
  held_ = false;  // first: the checkpoint below may throw, and the destructor must not resume again
  ResumeAbortCheck();
}

}  // namespace vorkel::support
