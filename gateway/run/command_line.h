// The words of the gateway's command line: the direction, QUIET, and the configuration directory.
#pragma once
#include <string>
#include "gateway/shared/gateway_run.h"

namespace vorkel::run {

/// Sets shared::Gateway.CommandLine to typedLine upper-cased, and shared::Gateway.RunFido,
/// RunEmail, RunUucp by a plain substring test of that line for "FIDO", "EMAIL" and "UUCP",
/// leaving out every word that holds a path (":\" or "/"), the configuration directory's too.
void ReadCommandWords(const std::string& typedLine);

/// True when the upper-cased line contains "QUIET" outside the words that hold a path.
bool HasQuietWord(const std::string& typedLine);

/// The configuration directory the line names: when it contains ":\" or "/", its first word
/// (the text before the first blank) as typed, converted to a host path, ending in "/";
/// otherwise empty (the current directory, then PATH).
std::string ConfigDirectory(const std::string& typedLine);

}  // namespace vorkel::run
