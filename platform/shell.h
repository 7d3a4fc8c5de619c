// The command interpreter: runs one command line without a shell.
#pragma once
#include <cstdint>
#include <string>

namespace vorkel::platform {

/// The status when no program could be started, as a shell reports it.
constexpr int kNotStarted = 127;
/// No limit on the files a program writes.
constexpr std::int64_t kNoFileLimit = 0;

class Shell {
 public:
  virtual ~Shell() = default;
  /// Runs the command text as the program builds it ("C:/ARC/PKZIP -ex a b > NUL"), after its
  /// paths were converted: splits the words, handles "> NUL" and "> file" itself, and starts
  /// the program with an argument vector (never through /bin/sh).  Waits for it to end and
  /// returns its exit status (kNotStarted when no program could be started).  Callers judge
  /// the result by the files it left, not by the status.
  int Run(const std::string& command) { return Run(command, kNoFileLimit); }
  /// Run, and no file the program (or a program it starts) writes grows past maxFileBytes
  /// (kNoFileLimit: none): a write beyond it fails, and the program is stopped by the system.
  /// The files the shell itself writes (COPY) are not limited.
  virtual int Run(const std::string& command, std::int64_t maxFileBytes) = 0;
};

}  // namespace vorkel::platform
