// The order of a gateway run: start-up, one direction, the end-of-run step.
#pragma once
#include <string>

namespace vorkel::run {

/// Runs the gateway once for the command line as typed (the words joined by blanks): start-up,
/// then the export direction with FIDO, else the import direction with EMAIL and/or UUCP, and
/// always the end-of-run step, however the run ended.
void RunGateway(const std::string& commandLine);

}  // namespace vorkel::run
