// Putting the program-wide state of every common folder back to its start values.
#pragma once

namespace vorkel::common {

/// Support (Status, Cfg, console, abort check, caches), lists and FidoNet state as at program
/// start.  Each program's own reset calls it first; fixtures of the common folders call it.
void ResetCommonState();

}  // namespace vorkel::common
