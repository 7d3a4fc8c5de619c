// The editors' test tree: every list file in the tree's root, and the utility's today.
#pragma once
#include "common/support/settings.h"
#include "support/utility_test.h"
#include "utility/utility_state.h"

namespace vorkel::test {

inline constexpr const char* kEditorToday = "261224";

class EditorTest : public UtilityTest {
 protected:
  void SetUp() override {
    UtilityTest::SetUp();
    support::Settings& cfg = support::Cfg;
    cfg.InternetListFile = Path("VORKEL.LST");
    cfg.AddressListFile = Path("VORKEL.ADR");
    cfg.NewsgroupTableFile = Path("NEWSGRPS.TBL");
    cfg.BlockingListFile = Path("BLOCKING.LST");
    cfg.SequenceFile = Path("SEQUENCE.NUM");
    utility::Utility.Today = kEditorToday;
  }
};

}  // namespace vorkel::test
