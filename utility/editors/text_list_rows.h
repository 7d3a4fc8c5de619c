// A text list as its editor holds it in memory: the header, the entries, and the slot past the
// last entry where the entry deleted last waits for Undelete.
#pragma once
#include <algorithm>
#include <vector>

#include "utility/editors/list_capacity.h"
#include "utility/editors/list_position.h"

namespace vorkel::editors {

/// entries[0] is the header, entries[1..count] the list, entries[count + 1] the slot of the
/// entry deleted last; the vector always reaches that slot.  Filled(entry) tells whether an
/// entry in the slot can be brought back.
template <typename Entry>
class TextListRows {
 public:
  std::vector<Entry> entries{Entry{}, Entry{}};
  int count = 0;
  int changes = 0;

  /// Makes count the given number and the vector reach the slot past it.
  void SetCount(int newCount) {
    count = newCount;
    if (entries.size() < static_cast<std::size_t>(count) + 2) entries.resize(count + 2);
  }
  Entry& Slot() { return entries[count + 1]; }
  bool Full() const { return count >= kListCapacity; }

  /// Del: the current entry moves to the slot past the last, the ones after it move up.
  void Delete(ListPosition& at) {
    if (count == 0 || at.current < 1 || at.current > count) return;
    std::rotate(entries.begin() + at.current, entries.begin() + at.current + 1,
                entries.begin() + count + 1);
    --count;
    at.offset = std::max(at.offset - 1, 0);
    ++changes;
  }

  /// U: the entry in the slot, when filled, joins the list as its last entry.
  template <typename Filled>
  void Undelete(ListPosition& at, Filled filled) {
    if (!filled(Slot())) return;
    SetCount(count + 1);
    at.current = count;
    ++changes;
  }

  /// Ins: the slot joins the list as its last entry, prepared by ready.
  template <typename Ready>
  bool Insert(ListPosition& at, Ready ready) {
    if (Full()) return false;
    SetCount(count + 1);
    ready(entries[count]);
    at.current = count;
    ++changes;
    return true;
  }

  /// Entries 1..count in a stable order of before.
  template <typename Before>
  void Sort(Before before) {
    std::stable_sort(entries.begin() + 1, entries.begin() + count + 1, before);
    ++changes;
  }
};

}  // namespace vorkel::editors
