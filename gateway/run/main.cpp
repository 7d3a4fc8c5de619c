// vorkel: the FidoNet <-> UUCP gateway.  Installs the platform and runs the gateway once.
#include <string>

#include "gateway/run/run_sequence.h"
#include "platform/real_services.h"

int main(int argc, char* argv[]) {
  // Also installs the handlers that turn SIGINT, SIGTERM and SIGHUP into the abort request.
  vorkel::platform::RealServices services;
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  vorkel::run::RunGateway(commandLine);
  // The final message stays in the terminal after the program has ended.
  services.Close(true);
  return 0;
}
