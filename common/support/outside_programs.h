// Running an outside program through the command interpreter, with the abort check held.
#pragma once
#include <cstdint>
#include <string>

#include "platform/shell.h"

namespace vorkel::support {

/// The word as the command interpreter takes it whole: in double quotes when it holds a blank or
/// a tab (a directory setting may), else as it is, so that the commands of the usual paths
/// read as they always did.  A word holding a double quote itself cannot be passed.
std::string CommandWord(const std::string& word);

/// Hands command (built as the callers build it: program path, words, "> NUL" or "> file")
/// to the platform shell with the abort check held; path values in it are already host
/// paths.  Returns the program's exit status; callers judge by the files left behind.
/// Forgets the remembered file numbers (the program may have made files), and resuming the
/// check afterwards may end the run.  No file the program writes grows past maxFileBytes
/// (Shell::Run).
int RunOutsideProgram(const std::string& command,
                      std::int64_t maxFileBytes = platform::kNoFileLimit);

}  // namespace vorkel::support
