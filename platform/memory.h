// Free memory figures, read from the kernel.
#pragma once
#include <cstdint>

namespace vorkel::platform {

class Memory {
 public:
  virtual ~Memory() = default;
  /// Free memory in bytes (the kernel's MemAvailable).
  virtual std::int64_t FreeBytes() = 0;
  /// Free space for text in bytes: what one program may still take for its strings.
  virtual std::int64_t FreeStringSpace() = 0;
};

}  // namespace vorkel::platform
