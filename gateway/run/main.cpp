// vorkel: the FidoNet <-> UUCP gateway.  Installs the platform and runs the gateway once.
#include <string>

#include "gateway/run/run_sequence.h"
#include "platform/abort_request.h"
#include "platform/platform.h"
#include "platform/real_services.h"

int main(int argc, char* argv[]) {
  vorkel::platform::RealServices services;
  vorkel::platform::InstallAbortSignals();
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  vorkel::run::RunGateway(commandLine);
  // The final message stays in the terminal after the program has ended.
  vorkel::platform::Use().display->Close(true);
  return 0;
}
