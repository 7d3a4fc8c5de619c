// Starting one program with an argument vector (never through a shell) and waiting for it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/shell.h"

namespace vorkel::platform {

struct ChildIo {
  int out = 1;                               // the child's standard output
  int err = 2;                               // the child's standard error
  std::string workDir;                       // the child's working directory; empty: ours
  std::int64_t maxFileBytes = kNoFileLimit;  // RLIMIT_FSIZE of the child and its children
};

/// Runs argv (argv[0] looked up along PATH when searchPath, else taken as a path) with its
/// standard input from /dev/null, and waits for it.  Returns its exit status, 128 + the
/// signal when one ended it, kNotStarted when it could not be started at all.  A write past
/// io.maxFileBytes ends the child with SIGXFSZ (whatever disposition we inherited), leaving
/// the file at the limit.
int RunChild(const std::vector<std::string>& argv, const ChildIo& io, bool searchPath);

}  // namespace vorkel::platform
