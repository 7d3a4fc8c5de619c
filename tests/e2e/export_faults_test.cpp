// The export under faults end to end: runs stopped at random instants, two runs at once, and
// directories that refuse writes; after runs to the end, every message is in exactly one
// complete news job, once, and nothing is left behind.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "e2e/directory_fault.h"
#include "e2e/export_census.h"
#include "e2e/export_load.h"
#include "e2e/fault_trials.h"

namespace vorkel::e2e {
namespace {

// The messages per packet of a long local run.
ExportLoad Load(int fallback) {
  ExportLoad load;
  load.messagesPerPacket = SettingFromEnvironment("VORKEL_FAULT_MESSAGES", fallback);
  return load;
}

// What the transport and the operator find when every run has ended: each message once in a
// complete job, no packet, bundle, batch without its job or journal left.
void ExpectAllExportedOnce(const CensusReport& report) {
  EXPECT_TRUE(report.AllOnce()) << report.Summary();
  EXPECT_TRUE(report.strays.empty()) << "left behind: " << report.Summary();
}

TEST(ExportFaults, RunStoppedAtAnyInstantThenRunAgainExportsEachMessageOnce) {
  const ExportLoad load = Load(400);
  const long length =
      MeasureRun([&](GatewayTree& tree) { PrepareExportLoad(tree, load); }, ExportWords());
  StopRunsAtRandomInstants(
      length, ExportWords(), [&](GatewayTree& tree) { return PrepareExportLoad(tree, load); },
      [](GatewayTree& tree, const ExportInputs& inputs, const std::string& name) {
        const CensusReport stopped = TakeExportCensus(tree, inputs);
        EXPECT_TRUE(stopped.faults.empty())
            << "what the transport finds after the stop: " << stopped.Summary();
        EXPECT_EQ(stopped.lost, 0) << stopped.Summary();
        RunToTheEnd(tree, ExportWords());
        const CensusReport report = TakeExportCensus(tree, inputs);
        ExpectAllExportedOnce(report);
        ShowFigures(name, report);
      });
}

TEST(ExportFaults, TwoRunsStartedTogetherExportEachMessageOnce) {
  const ExportLoad load = Load(800);
  for (int trial = 0; trial < Trials(3); ++trial) {
    const std::string name = fmt::format("two runs at once, trial {}", trial + 1);
    SCOPED_TRACE(name);
    GatewayTree tree;
    const ExportInputs inputs = PrepareExportLoad(tree, load);
    RunTwoAtOnce(tree, ExportWords());
    const CensusReport together = TakeExportCensus(tree, inputs);
    EXPECT_TRUE(together.faults.empty())
        << "what the transport finds after both runs: " << together.Summary();
    EXPECT_EQ(together.lost, 0) << together.Summary();
    RunToTheEnd(tree, ExportWords());
    const CensusReport report = TakeExportCensus(tree, inputs);
    ExpectAllExportedOnce(report);
    ShowFigures(name, report);
  }
}

TEST(ExportFaults, WriteFailureKeepsTheMessagesForTheNextRun) {
  using Kind = DirectoryFaultKind;
  const struct {
    const char* name;
    const char* dir;
    Kind kind;
    long size;  // free on a tmpfs: bytes, or inodes
  } kCases[] = {
      {"read-only spool", "SPOOL", Kind::kReadOnly, 0},
      {"full spool", "SPOOL", Kind::kFull, 256 * 1024},
      {"spool out of inodes", "SPOOL", Kind::kNoInodes, 2},
      {"read-only home", "VORKEL", Kind::kReadOnly, 0},
      {"read-only scratch directory", "VORKEL/SCRATCH", Kind::kReadOnly, 0},
      {"full scratch directory", "VORKEL/SCRATCH", Kind::kFull, 512 * 1024},
      {"read-only outbound", "FIDO/OUT", Kind::kReadOnly, 0},
  };
  const ExportLoad load = Load(200);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    if (NeedsRoot(c.kind) && ::geteuid() != 0) {
      std::printf("[ skipped  ] %s: a tmpfs mount needs root\n", c.name);
      continue;
    }
    GatewayTree tree;
    const ExportInputs inputs = PrepareExportLoad(tree, load);
    DirectoryFault fault(tree, c.dir, c.kind, c.size);
    const RunResult failed = tree.Run(ExportWords(), LongRun());
    EXPECT_FALSE(failed.timedOut);
    const CensusReport refused = TakeExportCensus(tree, inputs);
    EXPECT_TRUE(refused.faults.empty())
        << "what the transport finds after the failed run: " << refused.Summary();
    EXPECT_EQ(refused.lost, 0) << refused.Summary();
    fault.Remove();
    RunToTheEnd(tree, ExportWords());
    const CensusReport report = TakeExportCensus(tree, inputs);
    ExpectAllExportedOnce(report);
    ShowFigures(
        fmt::format("{}: after the failed run: {}; after the rerun", c.name, refused.Summary()),
        report);
  }
}

}  // namespace
}  // namespace vorkel::e2e
