// The check of the configuration's files and directories, run by the word CHECK.
#pragma once

namespace vorkel::utility {

/// Runs after the configuration is read.  A problem leaves its message in StatusMessage and
/// the program then ends with it; otherwise the menu follows.
void CheckConfigurationPaths();

}  // namespace vorkel::utility
