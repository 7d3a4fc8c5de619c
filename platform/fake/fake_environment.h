// The test environment: variables set by the test.
#pragma once
#include <map>
#include <string>

#include "platform/environment.h"

namespace vorkel::platform {

class FakeEnvironment : public Environment {
 public:
  void Set(const std::string& name, const std::string& value) { vars_[name] = value; }
  std::string Get(const std::string& name) override {
    auto found = vars_.find(name);
    return found == vars_.end() ? std::string() : found->second;
  }

 private:
  std::map<std::string, std::string> vars_;
};

}  // namespace vorkel::platform
