// Splitting command lines as the PC command interpreter did, without any shell syntax.
#include "platform/command_line.h"

#include "common/text/ascii_text.h"

namespace vorkel::platform {

namespace {

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (true) {
    pos = text.find_first_not_of(" \t", pos);
    if (pos == std::string_view::npos) break;
    std::size_t end = text.find_first_of(" \t", pos);
    words.emplace_back(text.substr(pos, end == std::string_view::npos ? end : end - pos));
    pos = end;
  }
  return words;
}

}  // namespace

CommandLine SplitCommandLine(std::string_view text) {
  CommandLine line;
  std::vector<std::string> words = Words(text);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word.front() == '>') {
      if (word.size() > 1) {
        line.output = word.substr(1);
      } else if (i + 1 < words.size()) {
        line.output = words[++i];
      }
    } else if (line.program.empty()) {
      line.program = word;
    } else {
      line.args.push_back(word);
    }
  }
  return line;
}

std::string ProgramName(std::string_view programWord) {
  std::size_t slash = programWord.rfind('/');
  std::string name = text::UpperCased(
      slash == std::string_view::npos ? programWord : programWord.substr(slash + 1));
  for (std::string_view ending : {".EXE", ".COM", ".BAT", ".SH"}) {
    if (name.size() > ending.size() && name.ends_with(ending)) {
      name.resize(name.size() - ending.size());
      break;
    }
  }
  return name;
}

std::string ProgramDirectory(std::string_view programWord) {
  std::size_t slash = programWord.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(programWord.substr(0, slash + 1));
}

bool IsNullDevice(std::string_view output) {
  std::string name = text::UpperCased(output);
  return name == "NUL" || name == "NUL:";
}

}  // namespace vorkel::platform
