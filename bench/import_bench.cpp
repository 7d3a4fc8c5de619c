// Whole-run import benchmark: the built `vorkel UUCP` (a child process, as an operator runs
// it) on 10,000- and 100,000-article batches, against the I/O floor measured in the same
// iteration; prints per-article cost, the ratios and the child's peak memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "bench/io_floor.h"
#include "bench/run_medians.h"
#include "bench/timed_run.h"
#include "bench/workload_generator.h"
#include "e2e/gateway_tree.h"
#include "e2e/workload_tree.h"

namespace {

namespace fs = std::filesystem;
using vorkel::bench::FloorResult;
using vorkel::e2e::CountOf;

// Times the import command as a whole process and checks that it forwarded each article. main
// registers one benchmark per row of kRuns; each iteration calls MeasureImport, which generates a
// batch, times the I/O floor on a copy, runs the child as often as it asks and has CheckResult
// inspect the tree. ImportBenchmark reduces the samples to per-article medians and appends one
// Figures to main's vector, which PrintSummary reads at the end. A failed sample carries its error
// text, ends its benchmark and adds no Figures.
struct Sample {
  // Starts false, so each early return of MeasureImport counts as a failure without setting it.
  bool ok = false;
  std::string error;
  // Summed over the child runs of the iteration, while floorMicros is already per article.
  double importSeconds = 0;
  double floorMicros = 0;
  long peakRssKb = 0;
  int runs = 0;
};

// One finished benchmark's row in the summary. ImportBenchmark fills the first three fields by
// position, so their order matters.
struct Figures {
  int articles = 0;
  std::string archiver;
  bool foreign = false;  // the charset workload: encoded words, UTF-8 and quoted-printable
  double importMicros = 0;
  double floorMicros = 0;
  double ratio = 0;
  long peakRssKb = 0;
  // Child runs in the last iteration, not a total over the iterations.
  int runs = 0;
};

// The operator's configuration of the benchmark: the end-to-end tree's, with MaxDim 32000,
// the normal log level, and the archiver under test.
void LayOutTree(vorkel::e2e::GatewayTree& tree, const std::string& archiver) {
  tree.WriteConfig({"Logging level: 1", "MaxDim: 32000", "Archiver: " + archiver});
  tree.WriteFile("VORKEL/NEWSGRPS.TBL", vorkel::bench::WorkloadNewsgroupTable());
  // Kept out of the spool, which CheckResult expects to find empty.
  tree.MakeDir("FLOOR");
}

// The import did the whole job: every article forwarded, nothing left or set aside, and the
// run's output (packets, or bundles with an archiver) in FidoInDir.
std::string CheckResult(const vorkel::e2e::GatewayTree& tree, int articles,
                        const std::string& archiver, int runs) {
  // The log is read once, after the last run, so it has to hold the lines of all runs. The count
  // must match exactly: 10,001 lines for 10,000 articles fail just as 9,999 do.
  const int forwarded = CountOf(tree.ReadFile("VORKEL/ERROR.LOG"), " Forwarded to: ");
  if (forwarded != articles) return fmt::format("{} of {} articles forwarded", forwarded, articles);
  const std::size_t leftInSpool = tree.List("SPOOL").size() + tree.List("SPOOL/BATCH").size();
  if (leftInSpool != 0) return fmt::format("{} files left in the spool directories", leftInSpool);
  int packets = 0, bundles = 0;
  for (const std::string& name : tree.List("FIDO/IN")) {
    (name.ends_with(".PKT") ? packets : bundles) += 1;
  }
  // The condition describes failure. Without an archiver each run must leave one packet, so 4 runs
  // need 4; with one, no loose packet may remain and at least one other file, taken for a bundle,
  // must be there.
  if (archiver.empty() ? packets != runs : (packets != 0 || bundles == 0)) {
    return fmt::format("FidoInDir holds {} packets and {} bundles after {} runs", packets, bundles,
                       runs);
  }
  return {};
}

// One iteration: a fresh tree, the floor on a copy of the batch, then the import runs
// (again while RUNAGAIN.FLG asks for one).
Sample MeasureImport(int articles, const std::string& archiver, bool foreign) {
  Sample sample;
  vorkel::e2e::GatewayTree tree;
  LayOutTree(tree, archiver);
  vorkel::bench::WorkloadSpec spec;
  spec.articleCount = articles;
  spec.foreignText = foreign;
  std::error_code error;
  // The copy has to be made before the import, which is expected to empty the spool. It is tried
  // only when the batch was written.
  if (!vorkel::bench::WriteNewsBatch(tree.Path("SPOOL/BATCH/BATCH01.D"), spec) ||
      !fs::copy_file(tree.Path("SPOOL/BATCH/BATCH01.D"), tree.Path("FLOOR/BATCH.IN"), error)) {
    sample.error = "cannot lay out the gateway tree";
    return sample;
  }
  const FloorResult floor =
      vorkel::bench::RunIoFloor(tree.Path("FLOOR/BATCH.IN"), tree.Path("FLOOR/"));
  // A floor that handled a different number of articles would give a per-article time that cannot
  // be compared with the import's.
  if (floor.articles != articles) {
    sample.error = "the I/O floor failed";
    return sample;
  }
  sample.floorMicros = floor.MicrosPerArticle();
  // The import runs at least once. If the flag is there after runs 1 and 2 and gone after run 3,
  // the sample holds the sum of three times, the highest of three memory peaks and runs = 3. The
  // limit of 10 ends the loop should the flag never go away; CheckResult then judges what was
  // done.
  do {
    const vorkel::bench::ChildRun run = vorkel::bench::RunVorkel(tree);
    if (!run.ok) {
      sample.error = "vorkel did not run: " + tree.ReadFile("RUN.OUT").substr(0, 2000);
      return sample;
    }
    sample.importSeconds += run.seconds;
    sample.peakRssKb = std::max(sample.peakRssKb, run.maxRssKb);
    ++sample.runs;
  } while (tree.Exists("VORKEL/RUNAGAIN.FLG") && sample.runs < 10);
  sample.error = CheckResult(tree, articles, archiver, sample.runs);
  sample.ok = sample.error.empty();
  return sample;
}

void ImportBenchmark(benchmark::State& state, int articles, const std::string& archiver,
                     bool foreign, std::vector<Figures>& figures) {
  Figures result{articles, archiver, foreign};
  vorkel::bench::RunMedians medians;
  for (auto _ : state) {
    const Sample sample = MeasureImport(articles, archiver, foreign);
    // Leaving before push_back keeps a failed benchmark out of the summary.
    if (!sample.ok) {
      state.SkipWithError(sample.error.c_str());
      return;
    }
    state.SetIterationTime(sample.importSeconds);
    // Only the import time needs converting: 1.2 s for 10,000 articles is 120 us.
    medians.Add(sample.importSeconds * 1e6 / articles, sample.floorMicros);
    result.peakRssKb = std::max(result.peakRssKb, sample.peakRssKb);
    result.runs = sample.runs;
  }
  result.importMicros = medians.Micros();
  result.floorMicros = medians.FloorMicros();
  result.ratio = medians.Ratio();
  medians.Show(state, "article");
  state.counters["peak_rss_MB"] = static_cast<double>(result.peakRssKb) / 1024.0;
  state.counters["runs"] = result.runs;
  figures.push_back(result);
}

// Two rows of kRuns share 10,000 articles and no archiver and differ only in foreign, so its
// default picks the plain one. Null when the benchmark failed or was filtered out.
const Figures* Find(const std::vector<Figures>& figures, int articles, const char* archiver,
                    bool foreign = false) {
  for (const Figures& f : figures) {
    if (f.articles == articles && f.archiver == archiver && f.foreign == foreign) return &f;
  }
  return nullptr;
}

void PrintSummary(const std::vector<Figures>& figures) {
  fmt::print("\nImport whole-run figures (vorkel UUCP as a child process, MaxDim 32000):\n");
  for (const Figures& f : figures) {
    fmt::print(
        "  {:>7} articles, archiver {:<4}{}: {:6.1f} us per article, floor {:5.1f} us, "
        "ratio {:4.2f}, {} run(s), peak memory {:.1f} MB\n",
        f.articles, f.archiver.empty() ? "none" : f.archiver, f.foreign ? ", charsets" : "",
        f.importMicros, f.floorMicros, f.ratio, f.runs, static_cast<double>(f.peakRssKb) / 1024.0);
  }
  const Figures* small = Find(figures, 10000, "");
  const Figures* large = Find(figures, 100000, "");
  if (small) {
    fmt::print(
        "Main figure (10,000, no archiver): {:.1f} us per article (target <= 120), "
        "ratio to floor {:.2f} (target <= 2.0)\n",
        small->importMicros, small->ratio);
  }
  if (const Figures* foreign = Find(figures, 10000, "", true)) {
    fmt::print(
        "With the charset work (encoded words, UTF-8 to CP437, half quoted-printable): {:.1f} us "
        "per article (target <= 120), ratio to floor {:.2f} (target <= 2.0)\n",
        foreign->importMicros, foreign->ratio);
  }
  if (small && large) {
    fmt::print(
        "100,000 vs 10,000: {:.2f} x per article (target <= 1.25); peak memory {:.1f} MB "
        "vs {:.1f} MB\n",
        large->importMicros / small->importMicros, static_cast<double>(large->peakRssKb) / 1024.0,
        static_cast<double>(small->peakRssKb) / 1024.0);
    // The two are measured minutes apart; on a shared machine the floor of each tells how
    // fast the machine was at the time.
    fmt::print("100,000 vs 10,000, each against its own floor: {:.2f} x\n",
               large->ratio / small->ratio);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Figures> figures;
  const struct {
    int articles;
    const char* archiver;
    int iterations;
    bool foreign;
  } kRuns[] = {{10000, "", 5, false},
               {10000, "", 5, true},
               {10000, "ZIP", 1, false},
               {100000, "", 1, false}};
  for (const auto& run : kRuns) {
    // The names serve as filters: "Import/10000/" selects the three smaller rows and leaves out
    // 100000, and the summary then drops the size comparison.
    const std::string name =
        fmt::format("Import/{}/{}{}", run.articles, *run.archiver ? run.archiver : "none",
                    run.foreign ? "/charsets" : "");
    // The library stores its arguments by value, so std::ref is what lets each benchmark append to
    // main's vector, which must outlive the runs. The fixed iteration count keeps the library from
    // calling the function several times in search of one, which would add a row per call.
    benchmark::RegisterBenchmark(name.c_str(), ImportBenchmark, run.articles,
                                 std::string(run.archiver), run.foreign, std::ref(figures))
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
