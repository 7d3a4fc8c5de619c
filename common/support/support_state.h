// Putting the support folder's program-wide state back to its start values.
#pragma once

namespace vorkel::support {

/// Status, Cfg, the console, the abort check, the file-name cache and the kept files back to
/// their start values; the abort request cleared.
void ResetSupportState();

}  // namespace vorkel::support
