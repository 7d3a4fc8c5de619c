// A fresh temp directory of real files with the platform installed on it, for benchmarks.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "common/support/support_state.h"
#include "platform/fake/stepping_clock.h"
#include "platform/platform.h"
#include "platform/posix/posix_files.h"

namespace vorkel::bench {

/// Support state reset, real files, the test clock at 12-23-2026 10:00, a screen that is
/// drawn but never presented.  Ok() is false when no temp directory could be made.
class BenchSandbox {
 public:
  explicit BenchSandbox(const char* prefix) {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) dir_ = pattern + "/";
    support::ResetSupportState();
    clock_.Set("12-23-2026", 36000);
    platform::Services services;
    services.files = &files_;
    services.clock = &clock_;
    services.screen = &screen_;
    platform::Install(services);
  }
  ~BenchSandbox() {
    platform::Install({});
    std::error_code error;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, error);
  }
  BenchSandbox(const BenchSandbox&) = delete;
  BenchSandbox& operator=(const BenchSandbox&) = delete;

  const std::string& Dir() const { return dir_; }
  bool Ok() const { return !dir_.empty(); }

 private:
  std::string dir_;
  platform::PosixFiles files_;
  platform::SteppingClock clock_;
  platform::TextScreen screen_;
};

}  // namespace vorkel::bench
