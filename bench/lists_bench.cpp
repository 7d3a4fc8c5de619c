// List-file lookups at volume: FindInternetEntry, LearnInternetEntry, FindNetworkEntry and
// AddNetworkEntry on lists of 1,000 and 10,000 records.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_sandbox.h"
#include "common/fidonet/fixed_field.h"
#include "common/lists/address_lists.h"
#include "common/lists/address_records.h"
#include "common/support/settings.h"
#include "platform/fake/stepping_clock.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;
namespace lists = vorkel::lists;
namespace platform = vorkel::platform;
namespace support = vorkel::support;
using vorkel::fidonet::SetFullField;

// The lists' directory; entries are kept for a year.
class Sandbox : public vorkel::bench::BenchSandbox {
 public:
  Sandbox() : BenchSandbox("vorkel-lists") { support::Cfg.DaysToKeep = 365; }
};

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string InternetList(int records) {
  std::string bytes;
  for (int i = 0; i < records; ++i) {
    lists::InternetRecord record;
    SetFullField(record.address, fmt::format("user{}@site{}.example", i, i % 97));
    SetFullField(record.name, fmt::format("User Number {}", i));
    SetFullField(record.lastUsed, "261201");
    const auto encoded = lists::EncodeInternetRecord(record);
    bytes.append(encoded.begin(), encoded.end());
  }
  return bytes;
}

std::string NetworkList(int records) {
  std::string bytes;
  for (int i = 0; i < records; ++i) {
    lists::NetworkRecord record;
    SetFullField(record.alias, fmt::format("alias{}", i));
    SetFullField(record.name, fmt::format("Fido User {}", i));
    record.zone = 2;
    record.net = 250 + i % 50;
    record.node = i;
    record.flavour = 'H';
    SetFullField(record.lastUsed, "261201");
    const auto encoded = lists::EncodeNetworkRecord(record);
    bytes.append(encoded.begin(), encoded.end());
  }
  return bytes;
}

// The file name, in sandbox, holding make(records) for the benchmark's first argument; ""
// (the benchmark skipped) without a sandbox.
std::string ListFileOf(benchmark::State& state, const Sandbox& sandbox, const char* name,
                       std::string (*make)(int)) {
  if (!sandbox.Ok()) {
    state.SkipWithError("no temp directory");
    return "";
  }
  const std::string file = sandbox.Dir() + name;
  WriteBytes(file, make(static_cast<int>(state.range(0))));
  return file;
}

// The key sits in the last record, so every call reads the whole list.
void BM_FindInternetEntry(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  Sandbox sandbox;
  const std::string file = ListFileOf(state, sandbox, "INTERNET.LST", &InternetList);
  if (file.empty()) return;
  const std::string key = fmt::format("user{}@site{}.example", records - 1, (records - 1) % 97);
  std::string address, name, date;
  for (auto _ : state) {
    if (!lists::FindInternetEntry(file, key, address, name, date)) {
      return state.SkipWithError("not found");
    }
  }
  state.counters["records"] = records;
  state.counters["ns_per_record"] =
      benchmark::Counter(static_cast<double>(records) * state.iterations(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindInternetEntry)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The gateway's learning of a sender: known (the last record, found again on its day, so the
// list is not opened) or new each time (not found, then written over the last record, whose
// name it gives, so the list keeps its size).
void BM_LearnInternetEntry(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  const bool known = state.range(1) != 0;
  Sandbox sandbox;
  const std::string file = ListFileOf(state, sandbox, "INTERNET.LST", &InternetList);
  if (file.empty()) return;
  const int last = records - 1;
  const std::string knownAddress = fmt::format("user{}@site{}.example", last, last % 97);
  const std::string name = fmt::format("User Number {}", last);
  long sender = 0;
  for (auto _ : state) {
    const std::string address =
        known ? knownAddress : fmt::format("new{}@elsewhere.example", ++sender);
    if (lists::LearnInternetEntry(file, address, name) != known) {
      return state.SkipWithError(known ? "not found" : "found");
    }
  }
  std::error_code error;
  if (fs::file_size(file, error) != static_cast<std::uintmax_t>(records) * 80) {
    state.SkipWithError("the list grew");
  }
  state.counters["records"] = records;
}
BENCHMARK(BM_LearnInternetEntry)
    ->ArgsProduct({{1000, 10000}, {1, 0}})
    ->ArgNames({"records", "known"})
    ->Unit(benchmark::kMicrosecond);

// A sender's name and node: held by the last record (known, dated today already, so nothing
// is written), or by none (every record passed over).
void BM_FindNetworkEntry(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  const bool known = state.range(1) != 0;
  Sandbox sandbox;
  const std::string file = ListFileOf(state, sandbox, "ADDRESS.LST", &NetworkList);
  if (file.empty()) return;
  const int last = records - 1;
  const std::string node = fmt::format("2:{}/{}", 250 + last % 50, last);
  const std::string name = known ? fmt::format("Fido User {}", last) : "Nobody Listed";
  std::string alias, foundName, foundNode, flavour;
  for (auto _ : state) {
    if (lists::FindNetworkEntry(file, name, node, alias, foundName, foundNode, flavour) != known) {
      return state.SkipWithError(known ? "not found" : "found");
    }
  }
  state.counters["records"] = records;
}
BENCHMARK(BM_FindNetworkEntry)
    ->ArgsProduct({{1000, 10000}, {1, 0}})
    ->ArgNames({"records", "known"})
    ->Unit(benchmark::kMicrosecond);

// A name and node held by the last record: it is replaced in place, the list keeps its size.
void BM_AddNetworkEntry(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  Sandbox sandbox;
  const std::string file = ListFileOf(state, sandbox, "ADDRESS.LST", &NetworkList);
  if (file.empty()) return;
  const int last = records - 1;
  const std::string node = fmt::format("2:{}/{}", 250 + last % 50, last);
  const std::string name = fmt::format("Fido User {}", last);
  for (auto _ : state) lists::AddNetworkEntry(file, "new.alias", name, node);
  std::error_code error;
  if (fs::file_size(file, error) != static_cast<std::uintmax_t>(records) * 73) {
    state.SkipWithError("the list grew");
  }
  state.counters["records"] = records;
  state.counters["ns_per_record"] =
      benchmark::Counter(static_cast<double>(records) * state.iterations(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AddNetworkEntry)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
