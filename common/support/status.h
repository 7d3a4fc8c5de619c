// The status every step of both programs reports through: the trapped file status, the
// operator message, the pending log line and the alarm level.
#pragma once
#include <string>

namespace vorkel::support {

struct StatusState {
  int ErrorStatus = 0;         // status of the last trapped file operation
  std::string StatusMessage;   // operator message; non-empty at a checkpoint ends the run
  std::string PendingLogLine;  // written by the end-of-run step when still pending
  double SoundLevel = 2.0;     // alarms only when > 0
};

inline StatusState Status;

}  // namespace vorkel::support
