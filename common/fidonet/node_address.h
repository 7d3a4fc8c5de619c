// FidoNet node text: zone:net/node, with ".point" when the point is not 0.
#pragma once
#include <string>

namespace vorkel::fidonet {

/// Splits text into its four numbers: zone = the number at the start, net = the number after
/// the first ":" (the start when there is no ":"), node = after the first "/", point = after
/// the first "." (0 without one).  Each number is the run of digits at its place; a missing
/// number is 0.  A number is held at 100,000,000 at most.
void ParseAddress(const std::string& text, int& zone, int& net, int& node, int& point);

/// "zone:net/node", plus "." + point when point is not 0.
std::string FormatAddress(int zone, int net, int node, int point);

}  // namespace vorkel::fidonet
