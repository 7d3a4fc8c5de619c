// Running an outside program with the abort check held.
#include "common/support/outside_programs.h"

#include "common/support/abort_check.h"
#include "common/support/kept_files.h"
#include "common/support/name_cache.h"
#include "platform/platform.h"

namespace vorkel::support {

std::string CommandWord(const std::string& word) {
  if (word.find_first_of(" \t") == std::string::npos) return word;
  return "\"" + word + "\"";
}

int RunOutsideProgram(const std::string& command, std::int64_t maxFileBytes) {
  AbortHold hold;
  // The program gets the files closed, free of the run's locks, as they would be between
  // two appends.
  CloseKeptFiles();
  int status = platform::Use().shell->Run(command, maxFileBytes);
  // The program may have created files anywhere: the remembered numbers no longer hold.
  ForgetAllNumberedPatterns();
  hold.Release();
  return status;
}

}  // namespace vorkel::support
