// Number settings whose value would stop the program from working, set back to their defaults.
#pragma once
#include <string>
#include <vector>

namespace vorkel::config {

/// MaxDim, MaxMsgLines and MaxBatchMegabytes of 0 or below cannot work (no file would be
/// taken from a listing, no message part would end, nothing could be unpacked): each such
/// value becomes its default, and one text per value says so, for the log:
/// "< MaxDim 0 is out of range: 128 used! >".  Empty when every value can be used.
std::vector<std::string> ReplaceUnusableLimits();

}  // namespace vorkel::config
