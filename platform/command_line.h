// A command line split into its program word, its arguments and its output redirection.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vorkel::platform {

struct CommandLine {
  std::string program;            // the first word as written ("C:/ARC/PKZIP")
  std::vector<std::string> args;  // the words after it, redirection removed
  std::string output;             // the word after ">" ("NUL", a file), empty when none
  bool operator==(const CommandLine&) const = default;
};

/// Splits text at blanks and tabs; "> file" and ">file" name the output (the last one wins).
/// Blanks and tabs between double quotes belong to the word, and the quotes are dropped
/// ("C:/MY ARC/ZCAT.EXE" is one word; an unpaired quote runs to the end of the text), so a
/// path with a blank stays one argument.  No other special characters: every other byte is
/// part of a word.
CommandLine SplitCommandLine(std::string_view text);

/// The endings a program file may have after its PC name.
inline constexpr std::array<std::string_view, 4> kProgramEndings = {".EXE", ".COM", ".BAT", ".SH"};

/// The program word's upper-case base name: directory and one of kProgramEndings removed
/// ("C:/ARC/zcat.exe" -> "ZCAT").
std::string ProgramName(std::string_view programWord);

/// The directory part of the program word, with its final "/"; empty for a bare name.
std::string ProgramDirectory(std::string_view programWord);

/// True for the null device name "NUL" in any case (also "NUL:").
bool IsNullDevice(std::string_view output);

}  // namespace vorkel::platform
