// Finding and reading VORKEL.CFG.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace vorkel::config {

inline constexpr const char* kConfigFileName = "VORKEL.CFG";

/// The directories searched, in order: configDir (a host path in directory form) or, when it
/// is empty, the current directory (""); then every entry of pathVariable split at ":", each
/// converted with the drive table and given a final "/".  An empty entry stands for the
/// current directory, as on POSIX; an empty pathVariable has no entries.
std::vector<std::string> ConfigCandidates(const std::string& configDir,
                                          std::string_view pathVariable);

/// Opens candidate + "VORKEL.CFG" for reading for each candidate of configDir and PATH in
/// turn (a held or unreadable file counts as absent there); the platform's case-insensitive
/// fallback finds "vorkel.cfg" too.  On success file is open and ErrorStatus is 0; otherwise
/// file is empty, ErrorStatus holds the last open's status, and the result is false.
bool LocateConfigFile(const std::string& configDir, std::unique_ptr<platform::File>& file);

/// Reads every line after the first (lines end in CR LF, LF or CR; the last one needs none)
/// and applies each to the settings (ApplyConfigLine), closes file, then derives UucpFileMode
/// ("0666" when empty), BareDomain and ScratchDir (HomeDir + "SCRATCH/").  A read error keeps
/// what was read before it and leaves its status in ErrorStatus.
void ReadConfiguration(platform::File& file);

}  // namespace vorkel::config
