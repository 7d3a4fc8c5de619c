// What the fault trials of both directions share: their settings from the environment, runs
// in a session of their own, stopping a run at an instant, and the figures each trial shows.
#pragma once
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "e2e/delivery_census.h"
#include "e2e/fault_load.h"
#include "e2e/gateway_tree.h"

namespace vorkel::e2e {

// Settings of a long local run: trials per kind of fault and the seed of the first trial.
inline int Trials(int fallback) { return SettingFromEnvironment("VORKEL_FAULT_TRIALS", fallback); }
inline std::uint32_t FirstSeed() {
  return static_cast<std::uint32_t>(SettingFromEnvironment("VORKEL_FAULT_SEED", 1));
}

inline RunOptions LongRun() {
  RunOptions options;
  options.timeout = std::chrono::seconds(120);
  return options;
}

/// One line per trial: the figures a fault leaves, also when the test passes.
inline void ShowFigures(const std::string& trial, const CensusReport& report) {
  std::printf("[ figures  ] %s: %s\n", trial.c_str(), report.Summary().c_str());
}

/// A run in a session of its own, so that a stop reaches the programs it started as well.
inline RunOptions OwnSession() {
  RunOptions options = LongRun();
  options.prefix = {"setsid"};
  return options;
}

/// Sends signal to the gateway alone (a program it started runs on), or to it and every
/// program it started, as a crash or the operator's ^C at the terminal would; then waits
/// until all of them have ended.
inline void StopRun(RunningGateway& running, int signal, bool wholeSession) {
  const pid_t group = running.Pid();
  ::kill(wholeSession ? -group : group, signal);
  EXPECT_FALSE(running.Wait().timedOut);
  for (int i = 0; i < 1000 && ::kill(-group, 0) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

/// How long a run of words takes on this machine, in milliseconds, on a tree prepare lays out.
template <typename Prepare>
long MeasureRun(Prepare prepare, const std::vector<std::string>& words) {
  GatewayTree tree;
  prepare(tree);
  const auto start = std::chrono::steady_clock::now();
  tree.Run(words, OwnSession());
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count());
}

/// The instant trial k of n stops a run of `length` ms: within the k-th n-th of the run, at
/// a point its seed picks.
inline long StopDelay(int trial, int trials, std::uint32_t seed, long length) {
  std::seed_seq seeds{seed};
  std::mt19937 random(seeds);
  return (trial * 1000L + static_cast<long>(random() % 1000)) * length / (trials * 1000L);
}

/// The ways a trial stops a run.
struct RunStop {
  const char* name;
  int signal;
  bool wholeSession;
};

inline constexpr RunStop kRunStops[] = {
    {"kill -9 of the gateway", SIGKILL, false},
    {"kill -9 of the gateway and its archiver", SIGKILL, true},
    {"operator abort", SIGTERM, true},
};

/// Each way of kRunStops, Trials(6) times: a fresh tree laid out by prepare (which returns what
/// the census needs), a run of words stopped at StopDelay of a run of `length` ms, then
/// check(tree, inputs, name) with the trial's name in the trace.
template <typename Prepare, typename Check>
void StopRunsAtRandomInstants(long length, const std::vector<std::string>& words, Prepare prepare,
                              Check check) {
  for (const RunStop& stop : kRunStops) {
    const int trials = Trials(6);
    for (int trial = 0; trial < trials; ++trial) {
      const std::uint32_t seed = FirstSeed() + static_cast<std::uint32_t>(trial);
      const long delay = StopDelay(trial, trials, seed, length);
      const std::string name =
          fmt::format("{}, trial {} of {}, seed {}, after {} ms of a {} ms run", stop.name,
                      trial + 1, trials, seed, delay, length);
      SCOPED_TRACE(name);
      GatewayTree tree;
      const auto inputs = prepare(tree);
      {
        RunningGateway running = tree.Start(words, OwnSession());
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        StopRun(running, stop.signal, stop.wholeSession);
      }
      check(tree, inputs, name);
    }
  }
}

/// Two runs of words started together on tree, each to its end.
inline void RunTwoAtOnce(GatewayTree& tree, const std::vector<std::string>& words) {
  RunningGateway first = tree.Start(words, LongRun());
  RunningGateway second = tree.Start(words, LongRun());
  EXPECT_FALSE(first.Wait().timedOut);
  EXPECT_FALSE(second.Wait().timedOut);
}

}  // namespace vorkel::e2e
