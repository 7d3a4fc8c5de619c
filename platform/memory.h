// Free memory figures, read from the kernel.
#pragma once
#include <cstdint>

namespace vorkel::platform {

/// The two figures the program shows and tests together.
struct MemoryFigures {
  std::int64_t freeBytes = 0;
  std::int64_t freeText = 0;
};

class Memory {
 public:
  virtual ~Memory() = default;
  /// Free memory in bytes (the kernel's MemAvailable).
  virtual std::int64_t FreeBytes() = 0;
  /// Free space for text in bytes: what one program may still take for its strings.
  virtual std::int64_t FreeStringSpace() = 0;
  /// Both figures; the real memory reads the kernel once for the two.
  virtual MemoryFigures Figures() { return {FreeBytes(), FreeStringSpace()}; }
};

}  // namespace vorkel::platform
