// Fixed-size copies of byte runs that may be cut short, for decoding records.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>

namespace vorkel::text {

/// The first N bytes of bytes[0..size); the bytes past size (when it is below N) read as 0.
template <std::size_t N>
std::array<unsigned char, N> Padded(const unsigned char* bytes, std::size_t size) {
  std::array<unsigned char, N> padded{};
  std::copy_n(bytes, std::min(size, N), padded.begin());
  return padded;
}

}  // namespace vorkel::text
