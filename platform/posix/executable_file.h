// Whether a path names a program that can be run.
#pragma once
#include <string>

namespace vorkel::platform {

/// True when path is a regular file (after links) that this process may execute.
bool IsExecutableFile(const std::string& path);

}  // namespace vorkel::platform
