// The command interpreter: COPY in-process, an operator's program, or a built-in stand-in.
#pragma once
#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/shell.h"

namespace vorkel::platform {

/// The program word is resolved in this order: COPY (done here, through files); an
/// executable in the program word's directory whose name matches case-insensitively, with
/// or without .exe/.com/.bat/.sh (run with the words as given); the stand-in for the
/// program's base name.  Standard input is /dev/null; "> NUL" also discards diagnostics.
class PosixShell : public Shell {
 public:
  explicit PosixShell(Files& files) : files_(files) {}
  using Shell::Run;
  int Run(const std::string& command, std::int64_t maxFileBytes) override;

 private:
  /// COPY source target: target may be a directory.  0 when copied, 1 otherwise (no
  /// partial target is left).
  int Copy(const CommandLine& line);

  /// The operator's program or the stand-in, with the given output and diagnostics.
  int RunProgram(const CommandLine& line, int out, int err, std::int64_t maxFileBytes);

  Files& files_;
};

}  // namespace vorkel::platform
