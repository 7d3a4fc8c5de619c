// The words of the gateway's command line.
#include "gateway/run/command_line.h"

#include "common/config/config_line.h"
#include "common/support/run_state.h"
#include "platform/paths.h"
#include "platform/platform.h"

namespace vorkel::run {

using support::Run;

void ReadCommandWords(const std::string& typedLine) {
  Run.CommandLine = config::UpperCase(typedLine);
  const auto contains = [](const char* word) {
    return Run.CommandLine.find(word) != std::string::npos;
  };
  Run.RunFido = contains("FIDO");
  Run.RunEmail = contains("EMAIL");
  Run.RunUucp = contains("UUCP");
}

bool HasQuietWord(const std::string& typedLine) {
  return config::UpperCase(typedLine).find("QUIET") != std::string::npos;
}

std::string ConfigDirectory(const std::string& typedLine) {
  if (typedLine.find(":\\") == std::string::npos && typedLine.find('/') == std::string::npos) {
    return {};
  }
  // Linux names are case-sensitive, so the directory keeps the case it was typed in.
  std::string dir =
      platform::ToHostPath(typedLine.substr(0, typedLine.find(' ')), platform::Use().drives);
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace vorkel::run
