// Environment variables (PATH, VORKEL_DRIVES).
#pragma once
#include <string>

namespace vorkel::platform {

class Environment {
 public:
  virtual ~Environment() = default;
  /// The variable's value; empty when unset.
  virtual std::string Get(const std::string& name) = 0;
};

}  // namespace vorkel::platform
