// Running an outside program with the abort check held.
#include "common/support/outside_programs.h"

#include "common/support/abort_check.h"
#include "common/support/name_cache.h"
#include "platform/platform.h"

namespace vorkel::support {

int RunOutsideProgram(const std::string& command) {
  HoldAbortCheck();
  int status = platform::Use().shell->Run(command);
  // The program may have created files anywhere: the remembered numbers no longer hold.
  ForgetAllNumberedPatterns();
  ResumeAbortCheck();
  return status;
}

}  // namespace vorkel::support
