// The fixture of the list tests: the platform fixture with the loaded lists reset.
#pragma once
#include "support/common_test.h"

namespace vorkel::test {

class ListsTest : public CommonTest {};

}  // namespace vorkel::test
