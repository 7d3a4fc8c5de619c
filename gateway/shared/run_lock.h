// The run lock: one gateway run at a time on a tree.
#pragma once

namespace vorkel::shared {

inline constexpr const char* kRunLockName = "VORKEL.LCK";
inline constexpr const char* kRunLockHeld = "< Another run holds VORKEL.LCK!  This run ends. >";

/// Takes the lock on HomeDir + "VORKEL.LCK" (made when missing) for the rest of the run; the
/// system releases it when the process ends, however it ends.  False when another run holds
/// it; true also when the lock file cannot be made (the run then goes on unguarded, with the
/// error logged), so a read-only home never stops the gateway.
bool TakeRunLock();

/// Lets the lock go (the next run in this process takes it anew).
void ReleaseRunLock();

}  // namespace vorkel::shared
