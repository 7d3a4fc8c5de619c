// The test memory figures: set by the test, to reach the low-memory paths.
#pragma once
#include <cstdint>

#include "platform/memory.h"

namespace vorkel::platform {

class FakeMemory : public Memory {
 public:
  void SetFreeBytes(std::int64_t bytes) { freeBytes_ = bytes; }
  void SetFreeStringSpace(std::int64_t bytes) { stringSpace_ = bytes; }
  /// How often FreeBytes was read (the figure is to be read once per file, not per line).
  int Reads() const { return reads_; }

  std::int64_t FreeBytes() override {
    ++reads_;
    return freeBytes_;
  }
  std::int64_t FreeStringSpace() override { return stringSpace_; }

 private:
  std::int64_t freeBytes_ = 0;
  std::int64_t stringSpace_ = 0;
  int reads_ = 0;
};

}  // namespace vorkel::platform
