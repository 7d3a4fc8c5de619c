// The line that sums up a run.
#include "gateway/shared/run_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/gateway_test.h"

namespace vorkel::shared {
namespace {

using RunSummaryTest = test::GatewayTest;

// The first number is the sum of both counts: 1 forwarded and 3 set aside give 4 in. Reasons are
// grouped and listed by name, so BAD precedes DUP although DUP was counted first. A run that did
// nothing gives an empty line, but an output alone is enough for a full one.
TEST_F(RunSummaryTest, SaysWhatTheRunDid) {
  const struct {
    int forwarded;
    std::vector<std::string> aside;
    std::vector<std::string> outputs;
    const char* line;
  } kCases[] = {
      {0, {}, {}, ""},
      {2, {}, {"00FA0001.TH1"}, "Run summary: 2 articles in, 2 forwarded; out: 00FA0001.TH1"},
      {1, {"DUP", "BAD", "DUP"}, {},
       "Run summary: 4 articles in, 1 forwarded, 3 set aside (1 BAD, 2 DUP); out: none"},
      {0, {}, {"0001.DAT", "0002.DAT"}, "Run summary: 0 articles in, 0 forwarded; out: 0001.DAT 0002.DAT"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    // The counts are program-wide and would add up over the cases.
    RunSummary = {};
    for (int i = 0; i < c.forwarded; ++i) CountForwarded();
    for (const std::string& reason : c.aside) CountSetAside(reason);
    for (const std::string& name : c.outputs) NoteOutput(name);
    EXPECT_EQ(RunSummaryLine("articles"), c.line);
  }
}

}  // namespace
}  // namespace vorkel::shared
