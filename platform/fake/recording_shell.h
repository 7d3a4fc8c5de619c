// The test command interpreter: records each command line and plays the program's part.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/shell.h"

namespace vorkel::platform {

/// Each program is judged by the files it leaves, so a test gives the program a callback that
/// leaves them (or not).  A program without a callback starts nothing: kNotStarted, no files.
class RecordingShell : public Shell {
 public:
  /// Receives the split command line; returns the program's exit status.
  using Program = std::function<int(const CommandLine& line)>;

  /// name: the upper-case base name ("PKZIP", "ZCAT", "COPY").
  void On(const std::string& name, Program program) { programs_[name] = std::move(program); }
  /// Every command line run, as given.
  const std::vector<std::string>& Commands() const { return commands_; }
  /// The file size limit each command line was run with.
  const std::vector<std::int64_t>& FileLimits() const { return fileLimits_; }

  using Shell::Run;
  int Run(const std::string& command, std::int64_t maxFileBytes) override {
    commands_.push_back(command);
    fileLimits_.push_back(maxFileBytes);
    CommandLine line = SplitCommandLine(command);
    auto program = programs_.find(ProgramName(line.program));
    return program == programs_.end() ? kNotStarted : program->second(line);
  }

 private:
  std::map<std::string, Program> programs_;
  std::vector<std::string> commands_;
  std::vector<std::int64_t> fileLimits_;
};

}  // namespace vorkel::platform
