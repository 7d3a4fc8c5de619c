// The common folders' test fixture: the platform fixture with every common state reset.
#pragma once
#include "common/common_state.h"
#include "support/platform_test.h"

namespace vorkel::test {

/// Tests that use it link vk_common.
class CommonTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    common::ResetCommonState();
  }
};

}  // namespace vorkel::test
