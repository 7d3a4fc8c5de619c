// Start-up of a gateway run: screen, command line, configuration, log, lists, second-run flag.
#pragma once
#include <string>

namespace vorkel::run {

inline constexpr const char* kNoCommandWords =
    " < The command line must have FIDO, EMAIL, and/or UUCP! > ";
inline constexpr const char* kConfigNotFound = "< VORKEL.CFG not found in directory or path >";
inline constexpr const char* kRunAgainFlag = "RUNAGAIN.FLG";

/// Prepares the run from typedLine (the words as the operator typed them): sets the run state,
/// the settings and the lists, takes the run lock (shared/run_lock.h) as soon as HomeDir is
/// known, shows the banner, writes the start-up log line, enables the abort check and deletes
/// HomeDir's "RUNAGAIN.FLG".  Ends the run (support::EndRun) with StatusMessage set when the
/// line has no direction word, when VORKEL.CFG is not found, when another run holds the lock
/// (after logging that alone) and when the log cannot be written; from the abort check on,
/// an abort ends it too.
void StartUp(const std::string& typedLine);

}  // namespace vorkel::run
