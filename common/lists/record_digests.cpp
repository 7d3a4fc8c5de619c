// The hashes the address lists' digests are made of.
#include "common/lists/record_digests.h"

#include "common/text/ascii_text.h"

namespace vorkel::lists {
namespace {

void AddPair(PairSet& set, unsigned char first, unsigned char second) {
  // Fibonacci hashing: the top seven bits of the product spread the pairs over the 128.
  const std::uint32_t bit = ((std::uint32_t{first} << 8 | second) * 0x9E3779B1u) >> 25;
  (bit < 64 ? set.low : set.high) |= std::uint64_t{1} << (bit & 63);
}

}  // namespace

PairSet PairsOf(std::string_view text, bool folded) {
  PairSet set;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const char first = folded ? text::LowerCased(text[i]) : text[i];
    const char second = folded ? text::LowerCased(text[i + 1]) : text[i + 1];
    if (first != '\0' && second != '\0') {
      AddPair(set, static_cast<unsigned char>(first), static_cast<unsigned char>(second));
    }
  }
  return set;
}

std::uint32_t FoldedHash(std::string_view text) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : text) {
    hash = (hash ^ static_cast<unsigned char>(text::LowerCased(c))) * 16777619u;
  }
  return hash;
}

}  // namespace vorkel::lists
