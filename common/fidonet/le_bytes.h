// 16-bit little-endian integers in byte buffers, the same on any host byte order.
#pragma once
#include <cstdint>

namespace vorkel::fidonet {

/// The unsigned 16-bit value stored little-endian at bytes[0], bytes[1].
inline std::uint16_t GetLe16(const unsigned char* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

/// The same two bytes read as a signed 16-bit value (the list files' integers).
inline int GetLe16Signed(const unsigned char* bytes) {
  const int value = GetLe16(bytes);
  return value >= 0x8000 ? value - 0x10000 : value;
}

/// Stores the low 16 bits of value little-endian at bytes[0], bytes[1].
inline void PutLe16(unsigned char* bytes, int value) {
  const auto bits = static_cast<std::uint16_t>(value);
  bytes[0] = static_cast<unsigned char>(bits & 0xFF);
  bytes[1] = static_cast<unsigned char>(bits >> 8);
}

}  // namespace vorkel::fidonet
