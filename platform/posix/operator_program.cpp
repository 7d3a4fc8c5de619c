// Finding the operator's own program in the program word's directory.
#include "platform/posix/operator_program.h"

#include <dirent.h>

#include <string_view>

#include "common/text/ascii_text.h"
#include "platform/command_line.h"
#include "platform/posix/executable_file.h"

namespace vorkel::platform {

namespace {

// Wanted and the endings have to be in upper case, since only the entry's name is converted here.
// The length test leaves no room between name and ending: with an ending ".EXE", "zcat.exe"
// matches "ZCAT" but "zcat2.exe" does not.
bool IsOperatorProgramName(const std::string& entryName, const std::string& wanted) {
  std::string name = text::UpperCased(entryName);
  for (std::string_view ending : kProgramEndings) {
    if (name.size() == wanted.size() + ending.size() && name.starts_with(wanted) &&
        name.ends_with(ending))
      return true;
  }
  return false;
}

}  // namespace

std::string FindOperatorProgram(const std::string& programWord) {
  std::string dir = ProgramDirectory(programWord);
  if (dir.empty()) return {};
  std::string wanted = ProgramName(programWord);
  DIR* stream = ::opendir(dir.c_str());
  if (stream == nullptr) return {};
  std::string found;
  // When several entries match, the first in directory order wins; one that cannot be executed is
  // passed over and the search goes on.
  while (dirent* entry = ::readdir(stream)) {
    std::string path = dir + entry->d_name;
    if (IsOperatorProgramName(entry->d_name, wanted) && IsExecutableFile(path)) {
      found = path;
      break;
    }
  }
  ::closedir(stream);
  return found;
}

}  // namespace vorkel::platform
