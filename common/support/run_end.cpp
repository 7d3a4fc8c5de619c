// Ending the run from anywhere below the run driver.
#include "common/support/run_end.h"

namespace vorkel::support {

void EndRun() { throw RunEnded{}; }

}  // namespace vorkel::support
