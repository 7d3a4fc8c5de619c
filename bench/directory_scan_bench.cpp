// Directory work at volume: a 10,000-file listing, and NextFileName in a growing directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_sandbox.h"
#include "common/support/directory_scan.h"
#include "common/support/file_ops.h"
#include "common/support/name_cache.h"
#include "common/support/settings.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;
namespace support = vorkel::support;
namespace platform = vorkel::platform;

// The benchmark's directory, with the files it creates.
class Sandbox : public vorkel::bench::BenchSandbox {
 public:
  Sandbox() : BenchSandbox("vorkel-bench") { support::Cfg.MaxDim = 1'000'000; }

  void Create(const std::string& name) {
    std::unique_ptr<platform::File> file;
    if (support::OpenFile(Dir() + name, platform::OpenMode::kWrite, file) == 0) file->Close();
  }

  // NextFileName("*.MSG", 1) and the file it names, as the netmail writer does.
  void NextAndCreate() {
    std::string name = "*.MSG";
    int width = 1;
    support::NextFileName(Dir(), name, width);
    Create(name);
  }
};

void BM_LoadDirectory(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  Sandbox sandbox;
  if (!sandbox.Ok()) return state.SkipWithError("no temp directory");
  for (int i = 1; i <= files; ++i) sandbox.Create(std::to_string(i) + ".MSG");
  std::vector<std::string> listing;
  for (auto _ : state) {
    std::string pattern = "*.MSG";
    int count = 0;
    support::LoadDirectory(sandbox.Dir(), pattern, listing, count);
    if (count != files) return state.SkipWithError("listing incomplete");
    benchmark::DoNotOptimize(listing.data());
  }
  state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(BM_LoadDirectory)->Arg(10'000)->Unit(benchmark::kMillisecond);

// From an empty directory, `calls` successive names, each file created after its call.
// Reports microseconds per call over the whole run and over its first and last 1,000 calls.
void BM_NextFileNameGrowingDirectory(benchmark::State& state) {
  const int calls = static_cast<int>(state.range(0));
  using Clock = std::chrono::steady_clock;
  auto microsPerCall = [](Clock::time_point since) {
    return std::chrono::duration<double, std::micro>(Clock::now() - since).count() / 1000;
  };
  double firstWindow = 0;
  double lastWindow = 0;
  std::optional<Sandbox> sandbox;
  for (auto _ : state) {
    state.PauseTiming();  // the previous directory's removal is not part of the work
    sandbox.reset();
    sandbox.emplace();
    if (!sandbox->Ok()) return state.SkipWithError("no temp directory");
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    Clock::time_point lastStart = start;
    for (int call = 1; call <= calls; ++call) {
      if (call == calls - 999) lastStart = Clock::now();
      sandbox->NextAndCreate();
      if (call == 1000) firstWindow += microsPerCall(start);
      if (call == calls) lastWindow += microsPerCall(lastStart);
    }
  }
  sandbox.reset();
  auto perIteration = [&](double total) { return total / static_cast<double>(state.iterations()); };
  state.counters["s_per_call"] =
      benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  state.counters["first1000_us_per_call"] = perIteration(firstWindow);
  state.counters["last1000_us_per_call"] = perIteration(lastWindow);
  state.SetItemsProcessed(state.iterations() * calls);
}
BENCHMARK(BM_NextFileNameGrowingDirectory)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

// The floor of the benchmark above: the same files created under names counted in memory.
void BM_CreateOnlyFloor(benchmark::State& state) {
  const int calls = static_cast<int>(state.range(0));
  std::optional<Sandbox> sandbox;
  for (auto _ : state) {
    state.PauseTiming();
    sandbox.reset();
    sandbox.emplace();
    if (!sandbox->Ok()) return state.SkipWithError("no temp directory");
    state.ResumeTiming();
    for (int call = 1; call <= calls; ++call) sandbox->Create(std::to_string(call) + ".MSG");
  }
  sandbox.reset();
  state.counters["s_per_call"] =
      benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_CreateOnlyFloor)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
