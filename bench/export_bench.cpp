// Whole-run export benchmark: the built `vorkel FIDO` (a child process, as an operator runs
// it) on one packet of 10,000 or 100,000 echomail messages, loose or in a ZIP bundle, against
// a copy of the packet measured in the same iteration; prints per-message cost, the ratios
// and the child's peak memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "bench/echomail_workload.h"
#include "bench/io_floor.h"
#include "bench/run_medians.h"
#include "bench/timed_run.h"
#include "bench/workload_generator.h"
#include "e2e/gateway_tree.h"
#include "e2e/import_road.h"
#include "e2e/workload_tree.h"

namespace {

namespace fs = std::filesystem;
using vorkel::e2e::CountOf;

// Times the export command as a whole process and checks that it accounted for each message. main
// registers one benchmark per row of kRuns; each iteration calls MeasureExport, which builds a
// tree and a packet, times the copy floor, runs the child and has CheckResult inspect what it
// left. ExportBenchmark reduces the samples to per-message medians and appends one Figures to
// main's vector, which PrintSummary reads once all benchmarks are done. An error in a sample ends
// its benchmark without a Figures.
constexpr const char* kPacketName = "0000FFF9.PKT";
constexpr const char* kBundleName = "0000FFF9.MO0";

// One iteration's outcome. An empty error means success, and the numbers count only then; both
// times are for the whole packet, not per message.
struct Sample {
  std::string error;
  double exportSeconds = 0;
  double floorSeconds = 0;
  long peakRssKb = 0;
  int duplicates = 0;
};

// One finished benchmark's row in the summary. ExportBenchmark fills the first three fields by
// position, so their order matters.
struct Figures {
  int messages = 0;
  bool bundled = false;
  bool utf8 = false;  // the Internet charset UTF-8: text and headers converted, MIME lines
  double exportMicros = 0;
  double floorMicros = 0;
  double ratio = 0;
  long peakRssKb = 0;
  // Bytes of the longest message text; 0 means not yet looked for.
  std::size_t largestMessage = 0;
  int duplicates = 0;
};

// The operator's configuration: the end-to-end tree's, the normal log level; bundles are
// *.MO? in FidoOutDir, loose packets *.PKT in NetsOutDir (the same folder); with utf8 the
// articles leave in UTF-8 MIME.
void LayOutTree(vorkel::e2e::GatewayTree& tree, bool utf8) {
  // The patterns have to fit the names the packet is delivered under: *.PKT takes kPacketName and
  // *.MO? takes kBundleName.
  tree.WriteConfig({"Logging level: 1", "Packet pattern: *.MO?", "Nets Pattern: *.PKT",
                    utf8 ? "MIME Charset: UTF-8" : "MIME Charset:"});
  tree.WriteFile("VORKEL/NEWSGRPS.TBL", vorkel::bench::WorkloadNewsgroupTable());
  // Kept apart from the folders CheckResult counts, so the floor's files cannot upset the result.
  tree.MakeDir("FLOOR");
}

// The export did the whole job: one news job (data, execute and command file) whose batch
// holds every message but those logged as duplicates, and nothing left in the scratch or
// outbound folders but the packet set aside for them.
std::string CheckResult(const vorkel::e2e::GatewayTree& tree, int messages, int& duplicates) {
  duplicates = CountOf(tree.ReadFile("VORKEL/ERROR.LOG"), " Contains a duplicate message");
  const std::vector<std::string> spool = tree.List("SPOOL");
  std::string data;
  for (const std::string& name : spool) {
    if (name.ends_with(".DAT")) data = name;
  }
  const std::string base = data.substr(0, data.find('.'));
  // With three files in all, a .DAT among them and its .XQT and .CMD both present, there is no
  // room for a second job or a stray file. The empty test comes before the lookups, which need a
  // base name.
  if (spool.size() != 3 || data.empty() || !tree.Exists("SPOOL/" + base + ".XQT") ||
      !tree.Exists("SPOOL/" + base + ".CMD")) {
    return fmt::format("the spool holds {} files, not one news job", spool.size());
  }
  const int articles = CountOf(tree.ReadFile("SPOOL/" + data), "#! rnews ");
  // Each message must be either in the batch or logged: of 10,000 messages, 9,998 articles and 2
  // duplicates pass, 9,998 and 1 fail.
  if (articles + duplicates != messages)
    return fmt::format("{} of {} messages in the batch, {} duplicates", articles, messages,
                       duplicates);
  const std::size_t left = tree.List("VORKEL/SCRATCH").size() + tree.List("FIDO/OUT").size();
  if (left != (duplicates > 0 ? 1 : 0))
    return fmt::format("{} files left in the scratch and outbound folders", left);
  return {};
}

// One iteration: a fresh tree, the floor on the packet, then the export run.
Sample MeasureExport(int messages, bool bundled, bool utf8, std::size_t& largestMessage) {
  Sample sample;
  vorkel::e2e::GatewayTree tree;
  LayOutTree(tree, utf8);
  vorkel::bench::EchomailSpec spec;
  spec.messageCount = messages;
  const std::string packet = tree.Path(std::string("FLOOR/") + kPacketName);
  if (!vorkel::bench::WriteEchomailPacket(packet, spec)) {
    sample.error = "cannot write the packet";
    return sample;
  }
  // The caller keeps this value across iterations. Since the same spec gives the same messages,
  // they are generated again for it only once, outside the measured time.
  if (largestMessage == 0) {
    for (int i = 0; i < messages; ++i)
      largestMessage = std::max(largestMessage, vorkel::bench::MakeEchomail(spec, i).text.size());
  }
  sample.floorSeconds = vorkel::bench::RunCopyFloor(packet, tree.Path("FLOOR/BATCH.OUT"));
  if (sample.floorSeconds < 0) {
    sample.error = "the I/O floor failed";
    return sample;
  }
  std::error_code error;
  if (bundled) {
    // -j stores the packet under its bare name, without the path of the FLOOR folder.
    if (vorkel::e2e::RunTool(
            {"zip", "-j", "-q", tree.Path(std::string("FIDO/OUT/") + kBundleName), packet},
            tree.DriveC()) != 0) {
      sample.error = "zip failed";
      return sample;
    }
    fs::remove(packet, error);
  } else {
    // A rename moves the very file the floor was measured on.
    fs::rename(packet, tree.Path(std::string("FIDO/OUT/") + kPacketName), error);
  }
  const vorkel::bench::ChildRun run = vorkel::bench::RunVorkel(tree, "FIDO");
  if (!run.ok) {
    sample.error = "vorkel did not run: " + tree.ReadFile("RUN.OUT").substr(0, 2000);
    return sample;
  }
  sample.exportSeconds = run.seconds;
  sample.peakRssKb = run.maxRssKb;
  sample.error = CheckResult(tree, messages, sample.duplicates);
  return sample;
}

void ExportBenchmark(benchmark::State& state, int messages, bool bundled, bool utf8,
                     std::vector<Figures>& figures) {
  Figures result{messages, bundled, utf8};
  vorkel::bench::RunMedians medians;
  for (auto _ : state) {
    const Sample sample = MeasureExport(messages, bundled, utf8, result.largestMessage);
    // Leaving before push_back keeps a failed benchmark out of the summary.
    if (!sample.error.empty()) {
      state.SkipWithError(sample.error.c_str());
      return;
    }
    state.SetIterationTime(sample.exportSeconds);
    // Seconds for the packet become microseconds per message: 0.15 s for 10,000 messages is 15 us.
    medians.Add(sample.exportSeconds * 1e6 / messages, sample.floorSeconds * 1e6 / messages);
    result.peakRssKb = std::max(result.peakRssKb, sample.peakRssKb);
    result.duplicates = sample.duplicates;
  }
  result.exportMicros = medians.Micros();
  result.floorMicros = medians.FloorMicros();
  result.ratio = medians.Ratio();
  medians.Show(state, "message");
  state.counters["peak_rss_MB"] = static_cast<double>(result.peakRssKb) / 1024.0;
  figures.push_back(result);
}

// Passes over UTF-8 rows, which would otherwise match the same count and packet form as the main
// figure. Null when that benchmark failed or was filtered out, so callers must test it.
const Figures* Find(const std::vector<Figures>& figures, int messages, bool bundled) {
  for (const Figures& f : figures) {
    if (f.messages == messages && f.bundled == bundled && !f.utf8) return &f;
  }
  return nullptr;
}

void PrintSummary(const std::vector<Figures>& figures) {
  fmt::print(
      "\nExport whole-run figures (vorkel FIDO as a child process, one packet, "
      "500 senders):\n");
  for (const Figures& f : figures) {
    fmt::print(
        "  {:>7} messages, {:<10}: {:6.1f} us per message, floor {:5.2f} us, ratio {:5.1f}, "
        "peak memory {:.1f} MB (largest message {} bytes), {} taken for duplicates\n",
        f.messages,
        f.utf8      ? "UTF-8 MIME"
        : f.bundled ? "ZIP bundle"
                    : "packet",
        f.exportMicros, f.floorMicros, f.ratio, static_cast<double>(f.peakRssKb) / 1024.0,
        f.largestMessage, f.duplicates);
  }
  const Figures* small = Find(figures, 10000, false);
  const Figures* large = Find(figures, 100000, false);
  if (small) {
    fmt::print("Main figure (10,000, packet): {:.1f} us per message (target <= 20)\n",
               small->exportMicros);
  }
  // The comparison needs both sizes. For example, 15 us at 10,000 and 18 us at 100,000 print as
  // 1.20 x, within the target; a missed target is only printed and does not change the exit code.
  if (small && large) {
    fmt::print(
        "100,000 vs 10,000: {:.2f} x per message (target <= 1.25); peak memory {:.1f} MB "
        "vs {:.1f} MB\n",
        large->exportMicros / small->exportMicros, static_cast<double>(large->peakRssKb) / 1024.0,
        static_cast<double>(small->peakRssKb) / 1024.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Figures> figures;
  const struct {
    int messages;
    bool bundled;
    bool utf8;
    int iterations;
  } kRuns[] = {{10000, false, false, 5},
               {10000, true, false, 3},
               {10000, false, true, 3},
               {100000, false, false, 1}};
  for (const auto& run : kRuns) {
    // The charset label wins over the bundle label, here and in PrintSummary, so a row with both
    // flags set would show only as UTF-8.
    const std::string name = fmt::format("Export/{}/{}", run.messages,
                                         run.utf8      ? "utf8"
                                         : run.bundled ? "zip"
                                                       : "packet");
    // The library stores its arguments by value, so std::ref is what lets each benchmark append to
    // main's vector. The fixed iteration count keeps the library from calling the function several
    // times in search of one, which would add a row per call. Manual time makes it report the
    // child's seconds instead of the set-up around them.
    benchmark::RegisterBenchmark(name.c_str(), ExportBenchmark, run.messages, run.bundled, run.utf8,
                                 std::ref(figures))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(run.iterations);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary(figures);
  return 0;
}
