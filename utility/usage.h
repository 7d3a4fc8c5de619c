// The Linux information options of vorkutil, --help and --version.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vorkel::utility {

/// The usage for "--help", "vorkutil Version 1.3" for "--version" (the first such argument
/// deciding); nullopt when args hold neither, and they are the utility's command line.
std::optional<std::string> InformationText(const std::vector<std::string>& args);

}  // namespace vorkel::utility
