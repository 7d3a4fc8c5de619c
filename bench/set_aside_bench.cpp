// The cost of rejected articles: the built `vorkel UUCP` on batches whose every article is set
// aside (its newsgroup is not in the table), beside the same batches forwarded, at 2,000,
// 4,000 and 8,000 articles; setting an article aside must cost about what forwarding it does,
// and both must grow linearly.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/timed_run.h"
#include "bench/workload_generator.h"
#include "common/lists/newsgroup_table.h"
#include "e2e/gateway_tree.h"

namespace {

// One finished case; articles and rejected together are the key by which Find pairs the two kinds
// of run.
struct Figures {
  int articles = 0;
  bool rejected = false;
  double micros = 0;  // per article
};

// The match is case-sensitive and looks only at the end of the name.
int CountEndingIn(const std::vector<std::string>& names, const std::string& ending) {
  int count = 0;
  for (const std::string& name : names) count += name.ends_with(ending) ? 1 : 0;
  return count;
}

// One run on a fresh tree; the error text is empty when every article went where it should.
std::string MeasureRun(int articles, bool rejected, double& seconds) {
  vorkel::e2e::GatewayTree tree;
  tree.WriteConfig({"Logging level: 1", "MaxDim: 32000", "Archiver: "});
  // A table without the workload's newsgroups routes none of its articles.
  tree.WriteFile("VORKEL/NEWSGRPS.TBL",
                 rejected ? vorkel::lists::NewsgroupTableText({{"OTHER", "alt.unrelated", "YES"}})
                          : vorkel::bench::WorkloadNewsgroupTable());
  // The rejected and the forwarded run of one size use the same spec, so the newsgroup table is
  // what differs between them.
  vorkel::bench::WorkloadSpec spec;
  spec.articleCount = articles;
  if (!vorkel::bench::WriteNewsBatch(tree.Path("SPOOL/BATCH/BATCH01.D"), spec))
    return "cannot write the batch";
  const vorkel::bench::ChildRun run = vorkel::bench::RunVorkel(tree);
  // Puts the start of the child's output into the error, cut at 2,000 characters to keep the
  // message readable.
  if (!run.ok) return "vorkel did not run: " + tree.ReadFile("RUN.OUT").substr(0, 2000);
  // Set only after a good run; on an earlier return the caller's value is untouched, and the error
  // text keeps it from being used.
  seconds = run.seconds;
  const std::vector<std::string> spool = tree.List("SPOOL");
  const int setAside = CountEndingIn(spool, ".RTE");
  const int expected = rejected ? articles : 0;
  // Two conditions: the right number of .RTE files, and nothing else in the spool. With 2,000
  // rejected articles it must list exactly 2,000 names, all .RTE; after forwarding it must be
  // empty.
  if (setAside != expected || spool.size() != static_cast<std::size_t>(expected))
    return fmt::format("{} of {} articles set aside, {} files in the spool", setAside, expected,
                       spool.size());
  return {};
}

// Hands the child's own time to the framework, so building the tree and writing the batch are not
// measured. A failed run leaves no entry in figures.
void SetAsideBenchmark(benchmark::State& state, int articles, bool rejected,
                       std::vector<Figures>& figures) {
  double total = 0;
  for (auto _ : state) {
    double seconds = 0;
    const std::string error = MeasureRun(articles, rejected, seconds);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.SetIterationTime(seconds);
    total += seconds;
  }
  // The mean over the iterations: 3 s in one iteration of 8,000 articles gives 375.
  const double micros = total * 1e6 / articles / static_cast<double>(state.iterations());
  state.counters["us_per_article"] = micros;
  figures.push_back({articles, rejected, micros});
}

// Returns null when that case was filtered out or failed. The pointer refers into the vector, so
// it holds only while nothing is added; the summary runs after all the cases.
const Figures* Find(const std::vector<Figures>& figures, int articles, bool rejected) {
  for (const Figures& f : figures)
    if (f.articles == articles && f.rejected == rejected) return &f;
  return nullptr;
}

void PrintSummary(const std::vector<Figures>& figures) {
  fmt::print("\nSet-aside figures (vorkel UUCP as a child process, MaxDim 32000):\n");
  for (const Figures& f : figures) {
    const Figures* good = Find(figures, f.articles, false);
    // Forwarded entries only serve as partners, so each size prints one line, and none if either
    // half is missing.
    if (!f.rejected || good == nullptr) continue;
    fmt::print(
        "  {:>5} articles: set aside {:6.1f} us per article ({:5.2f} s), forwarded "
        "{:6.1f} us ({:5.2f} s), ratio {:4.2f}\n",
        f.articles, f.micros, f.micros * f.articles / 1e6, good->micros,
        good->micros * good->articles / 1e6, f.micros / good->micros);
  }
  const Figures* small = Find(figures, 2000, true);
  const Figures* large = Find(figures, 8000, true);
  if (small && large) {
    // Compares costs per article, not totals: linear growth gives about 1, while quadratic growth
    // would give about 4, as the batch is four times larger.
    fmt::print("Set aside, 8,000 vs 2,000: {:.2f} x per article (linear: about 1)\n",
               large->micros / small->micros);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Figures> figures;
  for (int articles : {2000, 4000, 8000}) {
    for (bool rejected : {true, false}) {
      const std::string name =
          fmt::format("SetAside/{}/{}", articles, rejected ? "rejected" : "forwarded");
      // The cases share main's vector through std::ref, so it must stay alive until the benchmarks
      // have run.
      benchmark::RegisterBenchmark(name.c_str(), SetAsideBenchmark, articles, rejected,
                                   std::ref(figures))
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Comes last because it needs the entries of all the cases, whatever order they ran in.
  PrintSummary(figures);
  return 0;
}
