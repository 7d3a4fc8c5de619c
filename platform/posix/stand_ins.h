// The built-in stand-ins for the PC outside programs: each runs the Debian tool for the job.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/command_line.h"
#include "platform/posix/child_process.h"

namespace vorkel::platform {

struct StandInCall {
  const CommandLine& line;
  int out;  // where the program's standard output goes (the redirection)
  int err;  // where diagnostics go (discarded with "> NUL")
  std::int64_t maxFileBytes = kNoFileLimit;  // for every tool the stand-in runs

  /// The tools' standard output and error, working directory and file limit.
  ChildIo Io(std::string workDir = {}) const {
    return {out, err, std::move(workDir), maxFileBytes};
  }
};

/// Translates the words and runs the tool; returns its exit status (kNotStarted when the
/// tool is missing).  A stand-in that fails leaves no partial output file behind.
using StandIn = int (*)(const StandInCall& call);

/// The stand-in for a program's upper-case base name ("PKZIP"), or nullptr.
StandIn FindStandIn(const std::string& programName);

/// The Debian tool a stand-in cannot work without, and the package that brings it.
struct StandInTool {
  std::string_view command;  // "gzip"
  std::string_view package;  // "gzip"
};

/// The tool of the stand-in for a program's upper-case base name, or nullptr.
const StandInTool* FindStandInTool(const std::string& programName);

}  // namespace vorkel::platform
