// What the gateway's command line asked of this run, and the tear line of its messages.
#pragma once
#include <string>

namespace vorkel::shared {

inline constexpr const char* kTearLine = "--- Vorkel 2.6";

struct GatewayRunState {
  bool RunFido = false;
  bool RunEmail = false;
  bool RunUucp = false;
  std::string CommandLine;  // upper-cased, read during start-up only
};

inline GatewayRunState Gateway;

}  // namespace vorkel::shared
