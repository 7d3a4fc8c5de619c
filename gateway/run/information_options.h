// The Linux information options, --help and --version, answered before the gateway starts.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vorkel::run {

/// The text to print when one of args is exactly "--help" (the usage) or "--version"
/// ("vorkel " + support::kVersionText), the first such option deciding; nullopt otherwise, and
/// the arguments are the gateway's command line as before.
std::optional<std::string> InformationText(const std::vector<std::string>& args);

/// The arguments joined by single blanks: the command line the gateway examines.
std::string JoinedCommandLine(const std::vector<std::string>& args);

}  // namespace vorkel::run
