// vorkutil: the maintenance utility of the gateway's lists.  Installs the platform and runs it.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/support/command_words.h"
#include "common/support/status.h"
#include "platform/real_services.h"
#include "utility/start_up.h"
#include "utility/usage.h"

int main(int argc, char* argv[]) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (const auto text = vorkel::utility::InformationText(args)) {
    std::fputs(text->c_str(), stdout);
    return 0;
  }
  const std::string typedLine = vorkel::support::JoinedCommandLine(args);
  // Every key comes from the operator: without a terminal nothing could end the menu.  The
  // check alone needs none; it then prints plain lines for a script.
  const bool terminal = ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
  if (!terminal && !vorkel::utility::AsksForCheck(typedLine)) {
    std::fputs("vorkutil: needs a terminal (run it from a shell in an 80 x 25 window)\n", stderr);
    return 1;
  }
  int status = 0;
  {
    vorkel::platform::RealServices services(terminal);
    status = vorkel::utility::RunUtility(typedLine);
    services.Close(false);
  }
  // Printed below the shell's restored screen, where the next prompt follows.
  const std::string& message = vorkel::support::Status.StatusMessage;
  if (!message.empty()) std::printf("%s\n", message.c_str());
  return status;
}
