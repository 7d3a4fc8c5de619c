// The fixture of the list tests: the platform fixture with the loaded lists reset.
#pragma once
#include "common/lists/list_state.h"
#include "support/platform_test.h"

namespace vorkel::test {

class ListsTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    lists::ResetListsState();
  }
};

}  // namespace vorkel::test
