// The version both programs show.
#pragma once

namespace vorkel::support {

inline constexpr const char* kVersionText = "Version 2.6";

}  // namespace vorkel::support
