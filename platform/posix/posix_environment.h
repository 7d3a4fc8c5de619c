// The process environment.
#pragma once
#include "platform/environment.h"

namespace vorkel::platform {

class PosixEnvironment : public Environment {
 public:
  std::string Get(const std::string& name) override;
};

}  // namespace vorkel::platform
