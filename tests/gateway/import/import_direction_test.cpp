// The import direction from its entry: intake, articles and the end of the run in one call.
#include "gateway/import/import_direction.h"

#include <gtest/gtest.h>

#include "common/support/abort_check.h"
#include "common/support/status.h"
#include "intake_fixture.h"

namespace vorkel::test {
namespace {

using ImportDirectionTest = IntakeTest;

TEST_F(ImportDirectionTest, RunWithNothingInboundEndsWithItsNotice) {
  importing::RunImportDirection();
  EXPECT_EQ(support::Status.StatusMessage, "< No Newsgroup messages were found for routing! >");
  EXPECT_TRUE(Exists("GATE/VORKEL.DUP")) << "the duplicate history was loaded";
  EXPECT_TRUE(support::AbortCheckHeld()) << "FinishImport ran";
}

}  // namespace
}  // namespace vorkel::test
