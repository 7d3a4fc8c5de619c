// The import under faults end to end: runs stopped at random instants, two runs at once, and
// directories that refuse writes; after runs to the end, every article is delivered once.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "e2e/delivery_census.h"
#include "e2e/directory_fault.h"
#include "e2e/fault_load.h"

namespace vorkel::e2e {
namespace {

// Settings of a long local run: trials per kind of fault, the seed of the first trial and the
// plain batch's article count.
int Trials(int fallback) { return SettingFromEnvironment("VORKEL_FAULT_TRIALS", fallback); }
std::uint32_t FirstSeed() {
  return static_cast<std::uint32_t>(SettingFromEnvironment("VORKEL_FAULT_SEED", 1));
}
int Articles(int fallback) { return SettingFromEnvironment("VORKEL_FAULT_ARTICLES", fallback); }

RunOptions LongRun() {
  RunOptions options;
  options.timeout = std::chrono::seconds(120);
  return options;
}

// One line per trial: the figures a fault leaves, also when the test passes.
void ShowFigures(const std::string& trial, const CensusReport& report) {
  std::printf("[ figures  ] %s: %s\n", trial.c_str(), report.Summary().c_str());
}

// A run in a session of its own, so that a stop reaches the programs it started as well.
RunOptions OwnSession() {
  RunOptions options = LongRun();
  options.prefix = {"setsid"};
  return options;
}

// Sends signal to the gateway alone (a program it started runs on), or to it and every
// program it started, as a crash or the operator's ^C at the terminal would; then waits
// until all of them have ended.
void StopRun(RunningGateway& running, int signal, bool wholeSession) {
  const pid_t group = running.Pid();
  ::kill(wholeSession ? -group : group, signal);
  EXPECT_FALSE(running.Wait().timedOut);
  for (int i = 0; i < 1000 && ::kill(-group, 0) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// How long a run of the whole load takes on this machine, in milliseconds.
long MeasureRun(const FaultLoad& load) {
  GatewayTree tree;
  PrepareFaultLoad(tree, load);
  const auto start = std::chrono::steady_clock::now();
  tree.Run(MailAndNewsWords(), OwnSession());
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count());
}

TEST(ImportFaults, RunStoppedAtAnyInstantThenRunAgainDeliversEachArticleOnce) {
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  const FaultLoad load{Articles(2000), 200, 5};
  const long length = MeasureRun(load);
  const struct {
    const char* name;
    int signal;
    bool wholeSession;
  } kStops[] = {
      {"kill -9 of the gateway", SIGKILL, false},
      {"kill -9 of the gateway and its archiver", SIGKILL, true},
      {"operator abort", SIGTERM, true},
  };
  for (const auto& stop : kStops) {
    const int trials = Trials(6);
    for (int trial = 0; trial < trials; ++trial) {
      // Trial k of n stops within the k-th n-th of the run, at a point its seed picks.
      const std::uint32_t seed = FirstSeed() + static_cast<std::uint32_t>(trial);
      std::seed_seq seeds{seed};
      std::mt19937 random(seeds);
      const long delay =
          (trial * 1000L + static_cast<long>(random() % 1000)) * length / (trials * 1000L);
      const std::string name =
          fmt::format("{}, trial {} of {}, seed {}, after {} ms of a {} ms run", stop.name,
                      trial + 1, trials, seed, delay, length);
      SCOPED_TRACE(name);
      GatewayTree tree;
      const std::vector<CensusInput> inputs = PrepareFaultLoad(tree, load);
      {
        RunningGateway running = tree.Start(MailAndNewsWords(), OwnSession());
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        StopRun(running, stop.signal, stop.wholeSession);
      }
      const CensusReport stopped = TakeCensus(tree, inputs);
      EXPECT_TRUE(stopped.faults.empty())
          << "what a tosser finds after the stop: " << stopped.Summary();
      RunToTheEnd(tree);
      const CensusReport report = TakeCensus(tree, inputs, true);
      EXPECT_TRUE(report.AllOnce()) << report.Summary();
      ShowFigures(name, report);
    }
  }
}

TEST(ImportFaults, TwoRunsStartedTogetherDeliverEachArticleOnce) {
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  const FaultLoad load{Articles(5000), 200, 5};
  for (int trial = 0; trial < Trials(3); ++trial) {
    const std::string name = fmt::format("two runs at once, trial {}", trial + 1);
    SCOPED_TRACE(name);
    GatewayTree tree;
    const std::vector<CensusInput> inputs = PrepareFaultLoad(tree, load);
    {
      RunningGateway first = tree.Start(MailAndNewsWords(), LongRun());
      RunningGateway second = tree.Start(MailAndNewsWords(), LongRun());
      EXPECT_FALSE(first.Wait().timedOut);
      EXPECT_FALSE(second.Wait().timedOut);
    }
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
    if (NeedsRoot(c.kind) && ::geteuid() != 0) {
      std::printf("[ skipped  ] %s: a tmpfs mount needs root\n", c.name);
      continue;
    }
    GatewayTree tree;
    const std::vector<CensusInput> inputs = PrepareFaultLoad(tree, load);
    DirectoryFault fault(tree, c.dir, c.kind, c.size);
    const RunResult failed = tree.Run(MailAndNewsWords(), LongRun());
    EXPECT_FALSE(failed.timedOut);
    const CensusReport refused = TakeCensus(tree, inputs);
    EXPECT_TRUE(refused.faults.empty())
        << "what a tosser finds after the failed run: " << refused.Summary();
    EXPECT_EQ(refused.lost, 0) << refused.Summary();
    if (std::string_view(c.dir).starts_with("FIDO/")) {
      const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
      EXPECT_TRUE(Contains(log, "< " + tree.Path(c.dir))) << "the log names the file: " << log;
    }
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
