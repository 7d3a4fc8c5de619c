// The import under faults end to end: runs stopped at random instants, two runs at once, and
// directories that refuse writes; after runs to the end, every article is delivered once.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "e2e/delivery_census.h"
#include "e2e/directory_fault.h"
#include "e2e/fault_load.h"
#include "e2e/fault_trials.h"

namespace vorkel::e2e {
namespace {

// The plain batch's article count of a long local run.
int Articles(int fallback) { return SettingFromEnvironment("VORKEL_FAULT_ARTICLES", fallback); }

// Takes two censuses after each stop. The first, before anything is run again, asks only that a
// tosser finds no faults, as articles may still be waiting; the second, after runs to the end,
// asks that each was delivered once.
TEST(ImportFaults, RunStoppedAtAnyInstantThenRunAgainDeliversEachArticleOnce) {
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  const FaultLoad load{Articles(2000), 200, 5};
  // The length is measured with the same load and words as the stopped runs, so it fits them. The
  // inputs are dropped here because no census follows; the lambda passed below returns them for
  // that purpose.
  const long length =
      MeasureRun([&](GatewayTree& tree) { PrepareFaultLoad(tree, load); }, MailAndNewsWords());
  StopRunsAtRandomInstants(
      length, MailAndNewsWords(), [&](GatewayTree& tree) { return PrepareFaultLoad(tree, load); },
      [](GatewayTree& tree, const std::vector<CensusInput>& inputs, const std::string& name) {
        // This census must come before RunToTheEnd, which could finish or replace what the stopped
        // run left and so hide a half-written file.
        const CensusReport stopped = TakeCensus(tree, inputs);
        EXPECT_TRUE(stopped.faults.empty())
            << "what a tosser finds after the stop: " << stopped.Summary();
        RunToTheEnd(tree);
        const CensusReport report = TakeCensus(tree, inputs, true);
        EXPECT_TRUE(report.AllOnce()) << report.Summary();
        ShowFigures(name, report);
      });
}

TEST(ImportFaults, TwoRunsStartedTogetherDeliverEachArticleOnce) {
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  const FaultLoad load{Articles(5000), 200, 5};
  for (int trial = 0; trial < Trials(3); ++trial) {
    const std::string name = fmt::format("two runs at once, trial {}", trial + 1);
    SCOPED_TRACE(name);
    GatewayTree tree;
    const std::vector<CensusInput> inputs = PrepareFaultLoad(tree, load);
    // Both runs share one tree, so they compete for the same spool, batch and output directories;
    // each trial starts again from a new tree.
    RunTwoAtOnce(tree, MailAndNewsWords());
    // Delivery is not yet required to be complete here, only free of faults: what the two runs
    // left undone is for the runs below.
    const CensusReport together = TakeCensus(tree, inputs);
    EXPECT_TRUE(together.faults.empty())
        << "what a tosser finds after both runs: " << together.Summary();
    RunToTheEnd(tree);
    const CensusReport report = TakeCensus(tree, inputs, true);
    EXPECT_TRUE(report.AllOnce()) << report.Summary();
    ShowFigures(name, report);
  }
}

TEST(ImportFaults, WriteFailureKeepsTheArticlesForTheNextRun) {
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  using Kind = DirectoryFaultKind;
  // The size matters only for the tmpfs kinds: 256 * 1024 leaves 262,144 bytes for kFull, while 4
  // or 40 is a number of inodes for kNoInodes. The other kinds pass 0.
  const struct {
    const char* name;
    const char* dir;
    Kind kind;
    long size;  // free on a tmpfs: bytes, or inodes
  } kCases[] = {
      {"read-only FidoInDir", "FIDO/IN", Kind::kReadOnly, 0},
      {"FidoInDir missing", "FIDO/IN", Kind::kMissing, 0},
      {"a file in place of FidoInDir", "FIDO/IN", Kind::kFileInPlace, 0},
      {"full FidoInDir", "FIDO/IN", Kind::kFull, 256 * 1024},
      {"read-only NetmailDir", "FIDO/NETMAIL", Kind::kReadOnly, 0},
      {"NetmailDir missing", "FIDO/NETMAIL", Kind::kMissing, 0},
      {"full NetmailDir", "FIDO/NETMAIL", Kind::kFull, 16 * 1024},
      {"NetmailDir out of inodes", "FIDO/NETMAIL", Kind::kNoInodes, 4},
      {"read-only spool", "SPOOL", Kind::kReadOnly, 0},
      {"read-only batch directory", "SPOOL/BATCH", Kind::kReadOnly, 0},
      {"full spool", "SPOOL", Kind::kFull, 256 * 1024},
      {"spool out of inodes", "SPOOL", Kind::kNoInodes, 40},
  };
  const FaultLoad load{Articles(300), 20, 20};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The case is passed over with a printed line because GTEST_SKIP would leave the whole test,
    // and with it the cases that need no root.
    if (NeedsRoot(c.kind) && ::geteuid() != 0) {
      std::printf("[ skipped  ] %s: a tmpfs mount needs root\n", c.name);
      continue;
    }
    GatewayTree tree;
    const std::vector<CensusInput> inputs = PrepareFaultLoad(tree, load);
    // The fault comes after the load is written, as the load's own files go into some of these
    // directories.
    DirectoryFault fault(tree, c.dir, c.kind, c.size);
    const RunResult failed = tree.Run(MailAndNewsWords(), LongRun());
    // The exit status is left open, since a run that can't write may report failure; it must only
    // end by itself and not hang.
    EXPECT_FALSE(failed.timedOut);
    const CensusReport refused = TakeCensus(tree, inputs);
    EXPECT_TRUE(refused.faults.empty())
        << "what a tosser finds after the failed run: " << refused.Summary();
    // Undelivered articles are fine at this point, lost ones are not: the rerun can deliver only
    // what the failed run kept.
    EXPECT_EQ(refused.lost, 0) << refused.Summary();
    // Only the output directories are held to this log check. The text searched for ends with the
    // directory's path, so it matches a message about any file in it, whatever its name.
    if (std::string_view(c.dir).starts_with("FIDO/")) {
      const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
      EXPECT_TRUE(Contains(log, "< " + tree.Path(c.dir))) << "the log names the file: " << log;
    }
    // The directory has to be usable again before the rerun, or the same writes would be refused
    // once more.
    fault.Remove();
    RunToTheEnd(tree);
    const CensusReport report = TakeCensus(tree, inputs, true);
    EXPECT_TRUE(report.AllOnce()) << report.Summary();
    ShowFigures(
        fmt::format("{}: after the failed run: {}; after the rerun", c.name, refused.Summary()),
        report);
  }
}

}  // namespace
}  // namespace vorkel::e2e
