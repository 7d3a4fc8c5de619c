// The gateway's test fixture: the platform fixture with every program-wide value reset.
#pragma once
#include "gateway/run/program_state.h"
#include "support/platform_test.h"

namespace vorkel::test {

/// Tests that use it link vk_run.
class GatewayTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    run::ResetProgramState();
  }
};

}  // namespace vorkel::test
