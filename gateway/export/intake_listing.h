// The export intake's listings.
#pragma once
#include <string>
#include <vector>

namespace vorkel::exporting {

/// The sorted listing of dir + pattern (LoadDirectory), at most MaxDim names: the rest wait
/// for the next run, so a capped listing leaves no StatusMessage.
std::vector<std::string> IntakeListing(const std::string& dir, std::string pattern);

}  // namespace vorkel::exporting
