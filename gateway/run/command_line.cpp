// The words of the gateway's command line.
#include "gateway/run/command_line.h"

#include "common/support/command_words.h"
#include "common/text/ascii_text.h"
#include "gateway/shared/gateway_run.h"

namespace vorkel::run {

// Sets the direction flags by substring search over the line without its path words, so a
// directory such as /FIDO/cfg selects nothing. All three flags are assigned on each call, and
// several can be true together; HasQuietWord searches the same way.
void ReadCommandWords(const std::string& typedLine) {
  shared::Gateway.CommandLine = text::UpperCased(typedLine);
  const std::string words = support::WordsOutsidePaths(typedLine);
  const auto contains = [&words](const char* word) {
    return words.find(word) != std::string::npos;
  };
  shared::Gateway.RunFido = contains("FIDO");
  shared::Gateway.RunEmail = contains("EMAIL");
  shared::Gateway.RunUucp = contains("UUCP");
}

bool HasQuietWord(const std::string& typedLine) {
  // A substring is enough, so "QUIETLY" counts as well.
  return support::WordsOutsidePaths(typedLine).find("QUIET") != std::string::npos;
}

std::string ConfigDirectory(const std::string& typedLine) {
  return support::ConfigDirectory(typedLine);
}

}  // namespace vorkel::run
