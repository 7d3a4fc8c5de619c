// Moving through a list editor's entries.
#include "utility/editors/list_position.h"

#include <algorithm>

#include "platform/keyboard.h"

namespace vorkel::editors {

// Moves the current entry by key and fits the scroll offset to it. Move changes only current, so
// Settle has to run before the rows are drawn to bring the entry back into view.
bool ListPosition::Move(int pressed, int count) {
  namespace key = platform::key;
  const int last = std::max(count, 1);
  switch (pressed) {
    case key::kUp:
      if (current > 1) --current;
      return true;
    case key::kDown:
      if (current < count) ++current;
      return true;
    case key::kPgUp:
      current = std::max(current - kPageStep, 1);
      return true;
    case key::kPgDn:
      current = std::min(current + kPageStep, last);
      return true;
    case key::kHome:
      current = 1;
      return true;
    case key::kEnd:
      current = last;
      return true;
    default:
      return false;
  }
}

void ListPosition::Settle(int limit) {
  if (limit > 0) current = std::min(current, limit);
  current = std::max(current, 1);
  // With current 20 and offset 0 the bounds are 4 and 19, so the offset becomes 4 and the rows
  // show entries 5 to 20.
  offset = std::clamp(offset, current - kVisibleRows, current - 1);
  offset = std::max(offset, 0);
}

}  // namespace vorkel::editors
