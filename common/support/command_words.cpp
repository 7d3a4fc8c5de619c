// The words of both programs' command lines.
#include "common/support/command_words.h"

#include <algorithm>

#include "common/text/ascii_text.h"
#include "platform/paths.h"
#include "platform/platform.h"

namespace vorkel::support {

// Joins the program's arguments into one line and sorts that line's words by whether they hold a
// path. WordsOutsidePaths and ConfigDirectory both take such a line and rely on HoldsAPath, for
// which "C:\X" and "a/b" are paths but "X\Y" is not. InformationText works on the separate
// arguments instead.
bool HoldsAPath(std::string_view text) {
  return text.find(":\\") != std::string_view::npos || text.find('/') != std::string_view::npos;
}

std::string WordsOutsidePaths(const std::string& typedLine) {
  std::string words;
  std::size_t start = 0;
  while (start <= typedLine.size()) {
    // Without a further blank, find gives npos; the clamp to the line's size makes start size + 1
    // below, which ends the loop. Unclamped, npos + 1 would wrap to 0 and the scan would start
    // over.
    std::size_t blank = std::min(typedLine.find(' ', start), typedLine.size());
    std::string_view word = std::string_view(typedLine).substr(start, blank - start);
    if (!HoldsAPath(word)) {
      // An empty word, from doubled blanks or an empty line, still adds its blank: "a /b c" gives
      // " A C".
      words += ' ';
      words += word;
    }
    start = blank + 1;
  }
  return text::UpperCased(words);
}

std::string ConfigDirectory(const std::string& typedLine) {
  if (!HoldsAPath(typedLine)) return {};
  // Linux names are case-sensitive, so the directory keeps the case it was typed in.
  std::string dir =
      platform::ToHostPath(typedLine.substr(0, typedLine.find(' ')), platform::Use().drives);
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string JoinedCommandLine(const std::vector<std::string>& args) {
  std::string line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) line += ' ';
    line += args[i];
  }
  return line;
}

std::optional<std::string> InformationText(const std::vector<std::string>& args,
                                           std::string_view programName, std::string_view version,
                                           std::string_view usage) {
  for (const std::string& arg : args) {
    if (arg == "--help") return std::string(usage);
    if (arg == "--version")
      return std::string(programName).append(" ").append(version).append("\n");
  }
  return std::nullopt;
}

}  // namespace vorkel::support
