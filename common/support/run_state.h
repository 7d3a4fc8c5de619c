// The run state shared by every part of a program run.
#pragma once
#include <string>

namespace vorkel::support {

inline constexpr const char* kVersionText = "Version 2.6";
inline constexpr const char* kTearLine = "--- Vorkel 2.6";
inline constexpr const char* kCr = "\r";
inline constexpr const char* kLf = "\n";

struct RunState {
  bool RunFido = false;
  bool RunEmail = false;
  bool RunUucp = false;
  std::string CommandLine;       // upper-cased, read during start-up only
  int ErrorStatus = 0;           // status of the last trapped file operation
  std::string StatusMessage;     // operator message; non-empty at a checkpoint ends the run
  std::string PendingLogLine;    // written by the end-of-run step when still pending
  double SoundLevel = 2.0;       // alarms only when > 0
  int ScreenWidth = 80;
  int ScreenRows = 25;
  std::string DisplayKind = "EGA";
};

inline RunState Run;

/// Puts the support folder's state (Run, Cfg, console, abort check, file-name cache) back to
/// its start values.
void ResetSupportState();

}  // namespace vorkel::support
