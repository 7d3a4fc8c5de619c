// Spans of the clock's day, as the run's "at most once a second" rules measure them.
#pragma once

namespace vorkel::support {

/// Is `now` less than `limit` seconds after `since` (both seconds since midnight)?  A `now`
/// before `since` has passed midnight: the span has ended.
inline bool WithinSpan(double since, double now, double limit) {
  const double passed = now - since;
  return passed >= 0 && passed < limit;
}

}  // namespace vorkel::support
