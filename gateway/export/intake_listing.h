// The export intake's listings and its test that a file may be taken now.
#pragma once
#include <string>
#include <vector>

namespace vorkel::exporting {

/// The sorted listing of dir + pattern (LoadDirectory), at most MaxDim names: the rest wait
/// for the next run, so a capped listing leaves no StatusMessage.
std::vector<std::string> IntakeListing(const std::string& dir, std::string pattern);

/// True when path opens for reading; otherwise (another program holds it, a link, ...) it
/// is reported as left for the next run (ReportLeftForNextRun) and false.
bool TakeableNow(const std::string& path);

}  // namespace vorkel::exporting
