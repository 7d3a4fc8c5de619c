// The words of the gateway's command line.
#include "gateway/run/command_line.h"

#include <algorithm>
#include <string_view>

#include "common/config/config_line.h"
#include "common/text/ascii_text.h"
#include "gateway/shared/gateway_run.h"
#include "platform/paths.h"
#include "platform/platform.h"

namespace vorkel::run {

namespace {

bool HoldsAPath(std::string_view text) {
  return text.find(":\\") != std::string_view::npos || text.find('/') != std::string_view::npos;
}

// The upper-cased words of the line that hold no path, so that a directory such as
// /srv/fido/VORKEL/ selects no direction wherever it stands.
std::string WordsOutsidePaths(const std::string& typedLine) {
  std::string words;
  std::size_t start = 0;
  while (start <= typedLine.size()) {
    std::size_t blank = std::min(typedLine.find(' ', start), typedLine.size());
    std::string_view word = std::string_view(typedLine).substr(start, blank - start);
    if (!HoldsAPath(word)) {
      words += ' ';
      words += word;
    }
    start = blank + 1;
  }
  return text::UpperCased(words);
}

}  // namespace

void ReadCommandWords(const std::string& typedLine) {
  shared::Gateway.CommandLine = text::UpperCased(typedLine);
  const std::string words = WordsOutsidePaths(typedLine);
  const auto contains = [&words](const char* word) {
    return words.find(word) != std::string::npos;
  };
  shared::Gateway.RunFido = contains("FIDO");
  shared::Gateway.RunEmail = contains("EMAIL");
  shared::Gateway.RunUucp = contains("UUCP");
}

bool HasQuietWord(const std::string& typedLine) {
  return WordsOutsidePaths(typedLine).find("QUIET") != std::string::npos;
}

std::string ConfigDirectory(const std::string& typedLine) {
  if (!HoldsAPath(typedLine)) return {};
  // Linux names are case-sensitive, so the directory keeps the case it was typed in.
  std::string dir =
      platform::ToHostPath(typedLine.substr(0, typedLine.find(' ')), platform::Use().drives);
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace vorkel::run
