// Splitting command lines as the PC command interpreter did, without any shell syntax.
#include "platform/command_line.h"

#include "common/text/ascii_text.h"

namespace vorkel::platform {

namespace {

// Cuts a command line into words in one pass, then sorts them into program, arguments and output
// name. Quotes are already gone from a word's text when it is sorted, so the redirect flag carries
// what sorting still needs to know: >x names an output, while ">x" in quotes is an ordinary word.
// The name helpers take the program word afterwards and look for "/" alone as the separator.
struct Word {
  std::string text;       // quotes removed
  bool redirect = false;  // began with a ">" outside quotes
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<Word> Words(std::string_view text) {
  std::vector<Word> words;
  std::size_t pos = 0;
  while (true) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (pos == text.size()) break;
    Word word;
    word.redirect = text[pos] == '>';
    bool quoted = false;
    // A quote toggles the state without ending the word, so a"b c"d gives ab cd. A ">" inside a
    // word is plain text: a>b stays one word.
    for (; pos < text.size() && (quoted || !IsBlank(text[pos])); ++pos) {
      if (text[pos] == '"') {
        quoted = !quoted;
      } else {
        word.text += text[pos];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace

CommandLine SplitCommandLine(std::string_view text) {
  CommandLine line;
  std::vector<Word> words = Words(text);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i].text;
    if (words[i].redirect) {
      if (word.size() > 1) {
        line.output = word.substr(1);
      } else if (i + 1 < words.size()) {
        // Stepping i here consumes the file name, which would otherwise become an argument as
        // well.
        line.output = words[++i].text;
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
  for (std::string_view ending : kProgramEndings) {
    // The strict comparison keeps a name that is nothing but an ending, and the break removes one
    // ending at most: A.BAT.EXE gives A.BAT.
    if (name.size() > ending.size() && name.ends_with(ending)) {
      name.resize(name.size() - ending.size());
      break;
    }
  }
  return name;
}

std::string ProgramDirectory(std::string_view programWord) {
  std::size_t slash = programWord.rfind('/');
  return slash == std::string_view::npos ? std::string()
                                         : std::string(programWord.substr(0, slash + 1));
}

bool IsNullDevice(std::string_view output) {
  std::string name = text::UpperCased(output);
  return name == "NUL" || name == "NUL:";
}

}  // namespace vorkel::platform
