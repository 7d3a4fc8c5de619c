// The operator's own program for a program word: what the command interpreter runs first.
#pragma once
#include <string>

namespace vorkel::platform {

/// An executable regular file in the program word's directory under the program's DOS name
/// with a DOS extension or as a ".sh" wrapper, in any case ("zcat.exe" or "ZCAT.SH" for
/// ".../ZCAT.EXE"); its path, or empty when there is none (a bare word has no directory).
/// A bare "zcat" in /usr/bin is the Linux tool, which would misread the PC program's words.
std::string FindOperatorProgram(const std::string& programWord);

}  // namespace vorkel::platform
