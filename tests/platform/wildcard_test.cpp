// PC wildcard matching: name and extension parts, any case.
#include "platform/wildcard.h"

#include <gtest/gtest.h>

namespace vorkel::platform {
namespace {

TEST(WildcardTest, MatchesByPcRules) {
  const struct {
    const char* name;
    const char* pattern;
    bool matches;
  } kCases[] = {
      {"batch07.d", "BATCH*.D", true},
      {"BATCH07.D", "batch*.d", true},
      {"BATCH07.DX", "BATCH*.D", false},
      {"A.XQT", "*.X", false},
      {"README", "*.*", true},
      {"a.b", "*.*", true},
      {"README", "*", true},
      {"READ.ME", "*", false},
      {"12.MSG", "*.MSG", true},
      {"12.MSGX", "*.MSG", false},
      {"VRK0001.PKT", "VRK*.PKT", true},
      {"XVRK0001.PKT", "VRK*.PKT", false},
      {"BATCH1.D", "BATCH??.D", true},
      {"BATCH123.D", "BATCH??.D", false},
      {"BATCH12.D", "BATCH??.D", true},
      {"A.MO0", "*.MO?", true},
      {"A.MO", "*.MO?", true},
      {"A.TU0", "*.MO?", false},
      {"a.tar.gz", "*.GZ", true},
      {"file", "file", true},
      {"file.txt", "FILE", false},
      {"x1y.txt", "x*y.*", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
    EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches);
  }
}

}  // namespace
}  // namespace vorkel::platform
