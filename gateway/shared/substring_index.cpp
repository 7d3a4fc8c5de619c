// The substring index as a suffix automaton with its edges in per-state lists (the start
// state's in a table).
#include "gateway/shared/substring_index.h"

namespace vorkel::shared {

// Keeps a suffix automaton in two growing vectors whose entries name each other by index, with -1
// for none, so reallocation breaks no reference. Append extends it byte by byte from last_, and
// Contains walks edges from state 0. Target and SetTarget hide that state 0 has a table while the
// others have linked edge lists.
std::int32_t SubstringIndex::Target(std::int32_t state, unsigned char byte) const {
  if (state == 0) return rootTargets_[byte];
  for (std::int32_t e = states_[state].firstEdge; e != -1; e = edges_[e].next) {
    if (edges_[e].byte == byte) return edges_[e].target;
  }
  return -1;
}

void SubstringIndex::SetTarget(std::int32_t state, unsigned char byte, std::int32_t target) {
  if (state == 0) {
    rootTargets_[byte] = target;
    return;
  }
  for (std::int32_t e = states_[state].firstEdge; e != -1; e = edges_[e].next) {
    if (edges_[e].byte == byte) {
      edges_[e].target = target;
      return;
    }
  }
  edges_.push_back({byte, target, states_[state].firstEdge});
  states_[state].firstEdge = static_cast<std::int32_t>(edges_.size() - 1);
}

// The online suffix automaton step: every suffix of the text becomes a path from state 0.
void SubstringIndex::AppendByte(unsigned char byte) {
  const auto current = static_cast<std::int32_t>(states_.size());
  states_.push_back({states_[last_].length + 1, -1, -1});
  std::int32_t p = last_;
  while (p != -1 && Target(p, byte) == -1) {
    SetTarget(p, byte, current);
    p = states_[p].link;
  }
  if (p == -1) {
    states_[current].link = 0;
  } else {
    const std::int32_t q = Target(p, byte);
    // If q is just one longer than p, all its strings end at the new byte too, and it can be the
    // link as it is.
    if (states_[p].length + 1 == states_[q].length) {
      states_[current].link = q;
    } else {
      // Otherwise q also holds longer strings that do not end here, so the shorter ones move to a
      // clone. With "abb", the third byte reaches state 2 ("ab" and "b", length 2) from state 0,
      // and the clone, state 4 of length 1, takes over "b".
      const auto clone = static_cast<std::int32_t>(states_.size());
      states_.push_back({states_[p].length + 1, states_[q].link, -1});
      for (std::int32_t e = states_[q].firstEdge; e != -1; e = edges_[e].next) {
        SetTarget(clone, edges_[e].byte, edges_[e].target);
      }
      while (p != -1 && Target(p, byte) == q) {
        SetTarget(p, byte, clone);
        p = states_[p].link;
      }
      states_[q].link = clone;
      states_[current].link = clone;
    }
  }
  last_ = current;
}

void SubstringIndex::Append(std::string_view text) {
  for (char c : text) AppendByte(static_cast<unsigned char>(c));
  size_ += text.size();
}

bool SubstringIndex::Contains(std::string_view pattern) const {
  std::int32_t state = 0;
  for (char c : pattern) {
    state = Target(state, static_cast<unsigned char>(c));
    if (state == -1) return false;
  }
  // An empty pattern skips the loop and counts as found.
  return true;
}

}  // namespace vorkel::shared
