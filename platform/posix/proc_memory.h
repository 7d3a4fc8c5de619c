// Free memory from the kernel: MemAvailable, bounded by the process's address-space limit.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/memory.h"

namespace vorkel::platform {

/// Each call reads /proc/meminfo once (Figures too); callers read it at most once per file.
class ProcMemory : public Memory {
 public:
  /// MemAvailable of /proc/meminfo; 0 when it cannot be read.
  std::int64_t FreeBytes() override;
  /// What this process may still take: MemAvailable, or less when an address-space limit
  /// (ulimit -v) leaves less room above the process's current size.
  std::int64_t FreeStringSpace() override;
  MemoryFigures Figures() override;
};

/// The MemAvailable figure of a /proc/meminfo text in bytes; 0 when absent.
std::int64_t ParseMemAvailable(std::string_view meminfo);

}  // namespace vorkel::platform
