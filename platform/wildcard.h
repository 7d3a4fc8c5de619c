// PC wildcard matching: a name and an extension part, "*" and "?" within each, any case.
#pragma once
#include <string_view>

namespace vorkel::platform {

/// "*.*" matches every name; "BATCH*.D" matches "batch07.d"; "*.X" does not match "A.XQT".
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace vorkel::platform
