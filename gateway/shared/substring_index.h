// An index of every substring of a growing text, for the exact substring test of a history.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vorkel::shared {

/// Answers "does pattern occur in the text appended so far" exactly as text.find(pattern)
/// would, in time proportional to the pattern (a suffix automaton, built as text is appended).
class SubstringIndex {
 public:
  SubstringIndex() : states_(1) { rootTargets_.fill(-1); }
  void Append(std::string_view text);
  bool Contains(std::string_view pattern) const;
  /// Length of the text indexed.
  std::size_t Size() const { return size_; }

 private:
  struct State {
    std::int32_t length = 0;
    std::int32_t link = -1;
    std::int32_t firstEdge = -1;
  };
  struct Edge {
    unsigned char byte = 0;
    std::int32_t target = 0;
    std::int32_t next = -1;
  };
  std::int32_t Target(std::int32_t state, unsigned char byte) const;
  void SetTarget(std::int32_t state, unsigned char byte, std::int32_t target);
  void AppendByte(unsigned char byte);

  std::vector<State> states_;
  std::vector<Edge> edges_;
  // The start state has an edge for nearly every byte of the text and is passed on almost
  // every step: a table instead of its list.
  std::array<std::int32_t, 256> rootTargets_;
  std::int32_t last_ = 0;
  std::size_t size_ = 0;
};

}  // namespace vorkel::shared
