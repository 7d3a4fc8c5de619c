// Whole-run import benchmark: the built `vorkel UUCP` (a child process, as an operator runs
// it) on 10,000- and 100,000-article batches, against the I/O floor measured in the same
// iteration; prints per-article cost, the ratios and the child's peak memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "bench/io_floor.h"
#include "bench/workload_generator.h"

namespace {

namespace fs = std::filesystem;
using vorkel::bench::FloorResult;

struct Sample {
  bool ok = false;
  std::string error;
  double importSeconds = 0;
  double floorMicros = 0;
  long peakRssKb = 0;
  int runs = 0;
};

struct Figures {
  int articles = 0;
  std::string archiver;
  double importMicros = 0;
  double floorMicros = 0;
  long peakRssKb = 0;
  int runs = 0;
};

// A fresh directory under the temp directory, removed with everything in it.
class TempTree {
 public:
  TempTree() {
    std::error_code error;
    std::string path = (fs::temp_directory_path(error) / "import_bench.XXXXXX").string();
    if (!error && ::mkdtemp(path.data()) != nullptr) root_ = path + "/";
  }
  ~TempTree() {
    std::error_code error;
    if (!root_.empty()) fs::remove_all(root_, error);
  }
  const std::string& Root() const { return root_; }

 private:
  std::string root_;
};

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out.flush());
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The gateway tree as drive C: an operator's configuration with MaxDim 32000.
bool LayOutTree(const std::string& root, const std::string& archiver) {
  std::error_code error;
  for (const char* dir : {"GATE/LOG", "SPOOL", "BATCH", "FIDOIN", "NETMAIL", "FLOOR"}) {
    fs::create_directories(root + dir, error);
    if (error) return false;
  }
  const std::string config =
      "Vorkel configuration for the import benchmark\r\n"
      "VORKEL home directory : C:\\GATE\r\n"
      "LogDrive              : C:\\GATE\\LOG\r\n"
      "LogFile               : ERROR.LOG\r\n"
      "Logging level         : 1\r\n"
      "InterNet in directory : C:\\SPOOL\r\n"
      "InterBatch directory  : C:\\BATCH\r\n"
      "Fido Inbound          : C:\\FIDOIN\r\n"
      "NetMail directory     : C:\\NETMAIL\r\n"
      "GateIn pattern        : *.NWS\r\n"
      "MailIn pattern        : *.MAI\r\n"
      "UUCP Node             : 2:250/99\r\n"
      "Gate Node             : 2:250/1\r\n"
      "MaxDim                : 32000\r\n"
      "ListInternet          : C:\\GATE\\INTERNET.LST\r\n"
      "Address list          : C:\\GATE\\ADDRESS.LST\r\n"
      "News/Tag table        : C:\\GATE\\NEWSGRP.LST\r\n"
      "YourInternet domain   : @gate.example.org\r\n"
      "Origin line           : Example UUCP Gateway\r\n"
      "FlagEcho attributes   : Lcl\r\n"
      "Archiver              : " + archiver + "\r\n";
  return WriteText(root + "GATE/VORKEL.CFG", config) &&
         WriteText(root + "GATE/NEWSGRP.LST", vorkel::bench::WorkloadNewsgroupTable());
}

struct ChildRun {
  bool ok = false;
  double seconds = 0;
  long maxRssKb = 0;
};

// One `vorkel C:\GATE\ UUCP QUIET` with drive C mapped to root, output to root + "RUN.OUT".
ChildRun RunVorkel(const std::string& root) {
  ChildRun result;
  const std::string binary = std::string(VORKEL_BINARY_DIR) + "/vorkel";
  const std::string drives = "VORKEL_DRIVES=C=" + root.substr(0, root.size() - 1);
  const std::string output = root + "RUN.OUT";
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0 || ::chdir(root.c_str()) != 0) ::_exit(127);
    char* const argv[] = {const_cast<char*>("vorkel"), const_cast<char*>("C:\\GATE\\"),
                          const_cast<char*>("UUCP"), const_cast<char*>("QUIET"), nullptr};
    char* const envp[] = {const_cast<char*>(drives.c_str()),
                          const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
    ::execve(binary.c_str(), argv, envp);
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return result;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.maxRssKb = usage.ru_maxrss;
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

int CountOccurrences(const std::string& text, const std::string& pattern) {
  int count = 0;
  for (auto at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + 1)) ++count;
  return count;
}

// The import did the whole job: every article forwarded, nothing left or set aside, and the
// run's output (packets, or bundles with an archiver) in FidoInDir.
std::string CheckResult(const std::string& root, int articles, const std::string& archiver,
                        int runs) {
  const int forwarded = CountOccurrences(ReadText(root + "GATE/LOG/ERROR.LOG"), " Forwarded to: ");
  if (forwarded != articles) return fmt::format("{} of {} articles forwarded", forwarded, articles);
  std::error_code error;
  const auto leftInSpool = std::distance(fs::directory_iterator(root + "SPOOL", error), {});
  int packets = 0, bundles = 0;
  for (const auto& entry : fs::directory_iterator(root + "FIDOIN", error)) {
    (entry.path().extension() == ".PKT" ? packets : bundles) += 1;
  }
  if (leftInSpool != 0) return fmt::format("{} files left in the spool directory", leftInSpool);
  if (archiver.empty() ? packets != runs : (packets != 0 || bundles == 0)) {
    return fmt::format("FidoInDir holds {} packets and {} bundles after {} runs", packets, bundles, runs);
  }
  return {};
}

// One iteration: a fresh tree, the floor on a copy of the batch, then the import runs
// (again while RUNAGAIN.FLG asks for one).
Sample MeasureImport(int articles, const std::string& archiver) {
  Sample sample;
  TempTree tree;
  const std::string& root = tree.Root();
  vorkel::bench::WorkloadSpec spec;
  spec.articleCount = articles;
  std::error_code error;
  if (root.empty() || !LayOutTree(root, archiver) ||
      !vorkel::bench::WriteNewsBatch(root + "BATCH/BATCH01.D", spec) ||
      !fs::copy_file(root + "BATCH/BATCH01.D", root + "FLOOR/BATCH.IN", error)) {
    sample.error = "cannot lay out the gateway tree";
    return sample;
  }
  const FloorResult floor = vorkel::bench::RunIoFloor(root + "FLOOR/BATCH.IN", root + "FLOOR/");
  if (floor.articles != articles) {
    sample.error = "the I/O floor failed";
    return sample;
  }
  sample.floorMicros = floor.MicrosPerArticle();
  do {
    const ChildRun run = RunVorkel(root);
    if (!run.ok) {
      sample.error = "vorkel did not run (see RUN.OUT)";
      return sample;
    }
    sample.importSeconds += run.seconds;
    sample.peakRssKb = std::max(sample.peakRssKb, run.maxRssKb);
    ++sample.runs;
  } while (fs::exists(root + "GATE/RUNAGAIN.FLG", error) && sample.runs < 10);
  sample.error = CheckResult(root, articles, archiver, sample.runs);
  sample.ok = sample.error.empty();
  return sample;
}

void ImportBenchmark(benchmark::State& state, int articles, const std::string& archiver,
                     std::vector<Figures>& figures) {
  Figures sum{articles, archiver};
  int iterations = 0;
  for (auto _ : state) {
    const Sample sample = MeasureImport(articles, archiver);
    if (!sample.ok) {
      state.SkipWithError(sample.error.c_str());
      return;
    }
    state.SetIterationTime(sample.importSeconds);
    sum.importMicros += sample.importSeconds * 1e6 / articles;
    sum.floorMicros += sample.floorMicros;
    sum.peakRssKb = std::max(sum.peakRssKb, sample.peakRssKb);
    sum.runs = sample.runs;
    ++iterations;
  }
  sum.importMicros /= iterations;
  sum.floorMicros /= iterations;
  state.counters["us_per_article"] = sum.importMicros;
  state.counters["floor_us"] = sum.floorMicros;
  state.counters["ratio"] = sum.importMicros / sum.floorMicros;
  state.counters["peak_rss_MB"] = static_cast<double>(sum.peakRssKb) / 1024.0;
  state.counters["runs"] = sum.runs;
  figures.push_back(sum);
}

const Figures* Find(const std::vector<Figures>& figures, int articles, const char* archiver) {
  for (const Figures& f : figures) {
    if (f.articles == articles && f.archiver == archiver) return &f;
  }
  return nullptr;
}

void PrintSummary(const std::vector<Figures>& figures) {
  fmt::print("\nImport whole-run figures (vorkel UUCP as a child process, MaxDim 32000):\n");
  for (const Figures& f : figures) {
    fmt::print("  {:>7} articles, archiver {:<4}: {:6.1f} us per article, floor {:5.1f} us, "
               "ratio {:4.2f}, {} run(s), peak memory {:.1f} MB\n",
               f.articles, f.archiver.empty() ? "none" : f.archiver, f.importMicros, f.floorMicros,
               f.importMicros / f.floorMicros, f.runs, static_cast<double>(f.peakRssKb) / 1024.0);
  }
  const Figures* small = Find(figures, 10000, "");
  const Figures* large = Find(figures, 100000, "");
  if (small) {
    fmt::print("Main figure (10,000, no archiver): {:.1f} us per article (target <= 120), "
               "ratio to floor {:.2f} (target <= 2.0)\n",
               small->importMicros, small->importMicros / small->floorMicros);
  }
  if (small && large) {
    fmt::print("100,000 vs 10,000: {:.2f} x per article (target <= 1.25); peak memory {:.1f} MB "
               "vs {:.1f} MB\n",
               large->importMicros / small->importMicros,
               static_cast<double>(large->peakRssKb) / 1024.0,
               static_cast<double>(small->peakRssKb) / 1024.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Figures> figures;
  const struct {
    int articles;
    const char* archiver;
    int iterations;
  } kRuns[] = {{10000, "", 3}, {10000, "ZIP", 1}, {100000, "", 1}};
  for (const auto& run : kRuns) {
    const std::string name = fmt::format("Import/{}/{}", run.articles, *run.archiver ? run.archiver : "none");
    benchmark::RegisterBenchmark(name.c_str(), ImportBenchmark, run.articles, std::string(run.archiver),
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
