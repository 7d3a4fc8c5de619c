// The InterNet address list editor on a list of 10,000 records: opened, paged to the end with
// PgDn and left with Esc.  Each key's answer (from the key handed out to the editor asking for
// the next one, the screen redrawn in between) is timed; the slowest must stay under 50 ms.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "bench/bench_sandbox.h"
#include "common/fidonet/fixed_field.h"
#include "common/lists/address_records.h"
#include "common/support/settings.h"
#include "platform/fake/scripted_keyboard.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "utility/editor_entries.h"
#include "utility/program_state.h"
#include "utility/utility_state.h"

namespace {

namespace lists = vorkel::lists;
namespace platform = vorkel::platform;
using Clock = std::chrono::steady_clock;

constexpr int kRecords = 10000;

std::string InternetList(int records) {
  std::string bytes;
  for (int i = 0; i < records; ++i) {
    lists::InternetRecord record;
    vorkel::fidonet::SetFullField(record.address, fmt::format("user{}@site{}.example", i, i % 97));
    vorkel::fidonet::SetFullField(record.name, fmt::format("User Number {}", i));
    vorkel::fidonet::SetFullField(record.lastUsed, "261201");
    if (i % 7 == 0) lists::MarkDeleted(record.address);
    const auto encoded = lists::EncodeInternetRecord(record);
    bytes.append(encoded.begin(), encoded.end());
  }
  return bytes;
}

// The scripted keys, timing from each key handed out to the next look for a key.
class TimingKeyboard : public platform::ScriptedKeyboard {
 public:
  int ReadKey() override {
    const Clock::time_point now = Clock::now();
    if (answering_) {
      slowest = std::max(slowest, now - handedOut_);
      total += now - handedOut_;
      ++answered;
      answering_ = false;
    }
    const int key = ScriptedKeyboard::ReadKey();
    if (key != platform::key::kNone) {
      answering_ = true;
      handedOut_ = Clock::now();
    }
    return key;
  }
  Clock::duration slowest{};
  Clock::duration total{};
  int answered = 0;

 private:
  bool answering_ = false;
  Clock::time_point handedOut_;
};

void BM_PageThroughTenThousandRecords(benchmark::State& state) {
  vorkel::bench::BenchSandbox sandbox("vorkel-editor");
  if (!sandbox.Ok()) {
    state.SkipWithError("no temp directory");
    return;
  }
  vorkel::utility::ResetProgramState();
  const std::string path = sandbox.Dir() + "VORKEL.LST";
  std::ofstream(path, std::ios::binary) << InternetList(kRecords);
  vorkel::support::Cfg.InternetListFile = path;
  vorkel::utility::Utility.Today = "261223";
  Clock::duration slowest{};
  Clock::duration total{};
  int answered = 0;
  for (auto _ : state) {
    TimingKeyboard keys;
    for (int i = 0; i < kRecords / 15 + 1; ++i) keys.Push(platform::key::kPgDn);
    keys.Push(platform::key::kEnd);
    keys.Push(platform::key::kEscape);
    platform::Services services = platform::Use();
    services.keyboard = &keys;
    platform::Install(services);
    benchmark::DoNotOptimize(vorkel::utility::EditInternetList());
    slowest = std::max(slowest, keys.slowest);
    total += keys.total;
    answered += keys.answered;
  }
  using Micros = std::chrono::duration<double, std::micro>;
  state.counters["slowest_key_us"] = Micros(slowest).count();
  state.counters["mean_key_us"] = answered == 0 ? 0 : Micros(total).count() / answered;
  state.counters["keys"] = static_cast<double>(answered);
  if (slowest > std::chrono::milliseconds(50)) state.SkipWithError("a key took over 50 ms");
}
BENCHMARK(BM_PageThroughTenThousandRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
