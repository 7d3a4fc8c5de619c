// 10,000 duplicate tests against a full history, per direction.  The export history grows by
// every identifier of the run, so a plain search would cost more for each message; the plain
// search is measured beside the index for comparison.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>
#include <vector>

#include "gateway/shared/duplicate_history.h"

namespace {

namespace shared = vorkel::shared;

constexpr int kTests = 10000;

// 10,000 characters of earlier identifiers, as a history holds them after many runs.
std::string FullHistory(const char* tag) {
  std::string history;
  for (int i = 0; history.size() < shared::kHistoryLength; ++i) {
    history += fmt::format("{}{}@news.site{}.example", tag, i, i % 13);
  }
  history.resize(shared::kHistoryLength);
  return history;
}

// The run's identifiers: new ones, with every tenth a repeat of an earlier one of the run.
std::vector<std::string> RunIdentifiers(const char* tag) {
  std::vector<std::string> ids;
  for (int i = 0; i < kTests; ++i) {
    ids.push_back(i % 10 == 9 ? ids[i - 5] : fmt::format("{}{}@gate.example", tag, 100000 + i));
  }
  return ids;
}

void BM_ImportDuplicateTests(benchmark::State& state) {
  const std::string loaded = FullHistory("imp");
  const std::vector<std::string> ids = RunIdentifiers("new");
  int duplicates = 0;
  for (auto _ : state) {
    shared::Histories = {};
    shared::Histories.ImportHistory = loaded;
    duplicates = 0;
    for (const std::string& id : ids) duplicates += shared::IsImportDuplicate(id);
  }
  if (duplicates != kTests / 10) state.SkipWithError("unexpected duplicate count");
  state.counters["us_per_test"] = benchmark::Counter(
      static_cast<double>(kTests) * state.iterations(),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_ImportDuplicateTests)->Unit(benchmark::kMillisecond);

std::vector<std::string> ExportTexts() {
  std::vector<std::string> texts;
  for (const std::string& id : RunIdentifiers("2:250/")) {
    texts.push_back("\1MSGID: " + id + "\rSome text of the message\r");
  }
  return texts;
}

void BM_ExportDuplicateTests(benchmark::State& state) {
  const std::string loaded = FullHistory("1:234/");
  const std::vector<std::string> texts = ExportTexts();
  int duplicates = 0;
  for (auto _ : state) {
    shared::Histories = {};
    shared::Histories.ExportHistory = loaded;
    duplicates = 0;
    for (const std::string& text : texts) {
      const std::string identifier = shared::ExportIdentifier(text, "", "");
      if (shared::IsExportDuplicate(identifier, "VRK00001.PKT")) {
        ++duplicates;
      } else {
        shared::RecordExported(identifier);
      }
    }
  }
  if (duplicates != kTests / 10) state.SkipWithError("unexpected duplicate count");
  state.counters["us_per_test"] = benchmark::Counter(
      static_cast<double>(kTests) * state.iterations(),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_ExportDuplicateTests)->Unit(benchmark::kMillisecond);

// The literal rule done naively: one search of the whole grown history per message.
void BM_ExportPlainSearchForComparison(benchmark::State& state) {
  const std::string loaded = FullHistory("1:234/");
  const std::vector<std::string> ids = RunIdentifiers("2:250/");
  for (auto _ : state) {
    std::string history = loaded;
    int duplicates = 0;
    for (const std::string& id : ids) {
      if (history.find(id) != std::string::npos) {
        ++duplicates;
      } else {
        history += id;
      }
    }
    benchmark::DoNotOptimize(duplicates);
  }
  state.counters["us_per_test"] = benchmark::Counter(
      static_cast<double>(kTests) * state.iterations(),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_ExportPlainSearchForComparison)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
