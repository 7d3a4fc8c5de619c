// The fixture of the gateway/shared tests: the platform fixture with every state they reach reset.
#pragma once
#include "common/fidonet/fidonet_state.h"
#include "common/lists/list_state.h"
#include "common/support/support_state.h"
#include "gateway/shared/shared_state.h"
#include "support/platform_test.h"

namespace vorkel::test {

/// Needs no gateway direction: these tests link vk_gwshared and the folders below it only.
class SharedTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ResetState();
  }
  /// The program-wide values of gateway/shared and the folders below it, as at program start.
  static void ResetState() {
    support::ResetSupportState();
    lists::ResetListsState();
    fidonet::ResetFidonetState();
    shared::ResetGatewaySharedState();
  }
};

}  // namespace vorkel::test
