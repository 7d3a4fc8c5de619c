// The words of the gateway's command line.
#include "gateway/run/command_line.h"

#include "common/config/config_line.h"
#include "common/text/ascii_text.h"
#include "gateway/shared/gateway_run.h"
#include "platform/paths.h"
#include "platform/platform.h"

namespace vorkel::run {

void ReadCommandWords(const std::string& typedLine) {
  shared::Gateway.CommandLine = text::UpperCased(typedLine);
  const auto contains = [](const char* word) {
    return shared::Gateway.CommandLine.find(word) != std::string::npos;
  };
  shared::Gateway.RunFido = contains("FIDO");
  shared::Gateway.RunEmail = contains("EMAIL");
  shared::Gateway.RunUucp = contains("UUCP");
}

bool HasQuietWord(const std::string& typedLine) {
  return text::UpperCased(typedLine).find("QUIET") != std::string::npos;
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
