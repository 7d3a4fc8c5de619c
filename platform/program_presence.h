// Whether the command interpreter has a program to run for a program word.
#pragma once
#include <string>
#include <vector>

namespace vorkel::platform {

struct ProgramPresence {
  bool present = false;
  /// The Debian tool the built-in stand-in runs ("gzip") and its package ("gzip"); empty when
  /// the operator's own program is there, or the word has no stand-in.
  std::string tool;
  std::string package;
};

/// What Shell::Run would start for programWord ("/srv/arc/ZCAT.EXE"), without starting it:
/// the operator's own program in the word's directory (present); else the stand-in for the
/// program's name, present when its tool is an executable file in one of toolDirs (the PATH
/// directories in directory form, "" for the current one); else nothing (not present, no
/// tool named).
ProgramPresence LookUpProgram(const std::string& programWord,
                              const std::vector<std::string>& toolDirs);

}  // namespace vorkel::platform
