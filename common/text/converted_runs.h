// Conversions of short runs of 8-bit bytes kept for reuse: texts repeat their few letters.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorkel::text {

/// The runs one stateless converter has converted, each with what it became.  A call into
/// iconv costs several hundred instructions however short its input, and a text of umlauts
/// calls it for every word; the same few runs ("ü", "ß", "€") come back in every article.
/// Runs longer than kLongestRun are not kept (their conversion costs more than the call), nor
/// any run once kCapacity are.  An open-addressed table: a lookup is a short hash and one or
/// two compares, far below what a node-based map costs for runs of two or three bytes.
class ConvertedRuns {
 public:
  static constexpr std::size_t kLongestRun = 32;
  static constexpr std::size_t kCapacity = 512;

  /// What run (not empty) became when it was kept, or nullptr.
  const std::string* Find(std::string_view run) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t at = Home(run);; at = (at + 1) & kMask) {
      const Slot& slot = slots_[at];
      if (slot.run.empty()) return nullptr;
      if (slot.run == run) return &slot.converted;
    }
  }
  /// Keeps converted as what run (not empty) became, when run is short enough, not kept
  /// already, and there is room.
  void Keep(std::string_view run, std::string_view converted);

 private:
  // Twice the capacity, a power of two: probes stay short and wrap with a mask.
  static constexpr std::size_t kSlots = 2 * kCapacity;
  static constexpr std::size_t kMask = kSlots - 1;
  struct Slot {
    std::string run;  // empty: a free slot
    std::string converted;
  };
  std::vector<Slot> slots_;  // allocated at the first Keep
  std::size_t kept_ = 0;

  /// The slot where the search for run starts.
  static std::size_t Home(std::string_view run) {
    // FNV-1a: a few instructions a byte, and runs are short.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : run) hash = (hash ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
    return static_cast<std::size_t>(hash ^ (hash >> 32)) & kMask;
  }
};

}  // namespace vorkel::text
