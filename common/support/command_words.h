// The words of both programs' command lines: the words that hold a path, and the configuration
// directory.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorkel::support {

/// True when text holds ":\" or "/": a word that names a directory, never a command word.
bool HoldsAPath(std::string_view text);

/// The words of typedLine that hold no path, each after one blank, upper-cased; so a directory
/// such as /srv/fido/VORKEL/ selects no command word wherever it stands.
std::string WordsOutsidePaths(const std::string& typedLine);

/// The configuration directory the line names: when it holds a path, its first word (the text
/// before the first blank) as typed, converted to a host path, ending in "/"; otherwise empty
/// (the current directory, then PATH).
std::string ConfigDirectory(const std::string& typedLine);

/// The arguments joined by single blanks: the command line the program examines.
std::string JoinedCommandLine(const std::vector<std::string>& args);

/// The Linux information options: when one of args is exactly "--help", usage; when it is
/// "--version", programName + " " + version + "\n"; the first such option deciding; nullopt
/// otherwise.
std::optional<std::string> InformationText(const std::vector<std::string>& args,
                                           std::string_view programName, std::string_view version,
                                           std::string_view usage);

}  // namespace vorkel::support
