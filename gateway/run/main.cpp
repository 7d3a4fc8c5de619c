// vorkel: the FidoNet <-> UUCP gateway.  Installs the platform and runs the gateway once.
#include <cstdio>
#include <string>
#include <vector>

#include "gateway/run/information_options.h"
#include "gateway/run/run_sequence.h"
#include "platform/real_services.h"

int main(int argc, char* argv[]) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Answered before the platform is installed: no screen, no configuration.
  if (const auto text = vorkel::run::InformationText(args)) {
    std::fputs(text->c_str(), stdout);
    return 0;
  }
  // Also installs the handlers that turn SIGINT, SIGTERM and SIGHUP into the abort request.
  vorkel::platform::RealServices services;
  vorkel::run::RunGateway(vorkel::run::JoinedCommandLine(args));
  // The final message stays in the terminal after the program has ended.
  services.Close(true);
  return 0;
}
