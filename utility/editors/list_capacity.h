// How much of a list the utility holds in memory, or sorts.
#pragma once

namespace vorkel::editors {

/// Entries of a text list held in memory, and records of an address list sorted.
inline constexpr int kListCapacity = 750;

}  // namespace vorkel::editors
