// Whole-run netmail export benchmark: the built `vorkel FIDO` on 10,000 netmail messages in one
// packet and on 1,000 stored messages in NetmailDir, each against a floor measured in the same
// iteration (three small files created per message: the data file and the two job files);
// archiving through zip is measured apart.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/run_medians.h"
#include "bench/timed_run.h"
#include "e2e/netmail_export_road.h"

namespace {

using vorkel::e2e::GatewayTree;
using vorkel::e2e::PlainNetmail;

// How the messages reach the run: all in one packet file, as one .MSG file each, or as .MSG files
// with an archive directory configured.
enum class Road { kPacket, kStored, kStoredArchived };

struct Figures {
  std::string name;
  int messages = 0;
  double micros = 0;       // per message
  double floorMicros = 0;  // per message
  double ratio = 0;
  double target = 0;  // 0: reported only
};

PlainNetmail Netmail(int n) {
  return {"Bob Smith", fmt::format("Message {}", n),
          fmt::format("\x01MSGID: 2:250/7 {:08x}\rto: user{}@example.net\r", n, n) +
              "Hello,\rthis is a netmail for the Internet, some lines long.\r\rRegards, Ann\r"};
}

// The work a run cannot avoid for one mail: its data file and its two job files, created whole.
double FloorMicros(const std::string& dir, int messages) {
  const std::string data(330, 'x'), execute(70, 'x'), command(90, 'x');
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < messages; ++i) {
    // The list holds pointers to the three texts, so none of them is copied inside the timed loop.
    for (const auto& [extension, text] :
         {std::pair{".DAT", &data}, std::pair{".XQT", &execute}, std::pair{".CMD", &command}}) {
      // The number in hexadecimal names the trio: message 255 makes 00FF.DAT, 00FF.XQT and
      // 00FF.CMD.
      const std::string path = dir + fmt::format("{:04X}", i) + extension;
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      // The caller takes any floor that is not positive as failed, so -1 stops the benchmark.
      if (fd < 0 || ::write(fd, text->data(), text->size()) < 0 || ::close(fd) != 0) return -1;
    }
  }
  // Seconds become microseconds per message: 0.5 s for 10,000 messages is 50.
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1e6 /
         messages;
}

void LayOut(GatewayTree& tree, Road road, int messages) {
  vorkel::e2e::PrepareNetmailExport(
      tree, {"Logging level: 1", "MaxDim: 32000",
             road == Road::kStoredArchived ? "ArcDrive: C:\\FIDO\\ARCHIVE\\" : "ArcDrive:"});
  // The floor's files get their own directory, so they are never counted among the jobs that Check
  // looks for in SPOOL.
  tree.MakeDir("FLOOR");
  if (road == Road::kPacket) {
    std::vector<PlainNetmail> all;
    for (int n = 1; n <= messages; ++n) all.push_back(Netmail(n));
    tree.WriteFile("FIDO/NETS/00000001.OUT", vorkel::e2e::NetmailPacketBytes(all));
    return;
  }
  for (int n = 1; n <= messages; ++n)
    tree.WriteFile(fmt::format("FIDO/NETMAIL/{}.MSG", n),
                   vorkel::e2e::StoredNetmailBytes(Netmail(n)));
}

// Every message became one whole job, and the archive holds the stored ones when asked.
std::string Check(const GatewayTree& tree, Road road, int messages) {
  int jobs = 0;
  // Each job is counted by its .CMD file alone, not by its other files.
  for (const std::string& name : tree.List("SPOOL")) jobs += name.ends_with(".CMD") ? 1 : 0;
  if (jobs != messages) return fmt::format("{} jobs for {} messages", jobs, messages);
  // Compares two truths, so it fails both when the archive is missing and when one appears that
  // was not asked for.
  if (tree.Exists("FIDO/ARCHIVE/VRK-NETS.ZIP") != (road == Road::kStoredArchived))
    return "the archive is not as asked";
  return "";
}

// Each iteration lays out a tree, times the floor, runs the child and checks what it left. Only
// then do its figures count; the first failure skips the case and adds no row to figures.
void NetmailBenchmark(benchmark::State& state, Road road, int messages, double target,
                      const std::string& name, std::vector<Figures>& figures) {
  vorkel::bench::RunMedians medians;
  for (auto _ : state) {
    // A new tree each time keeps one iteration's jobs out of the next one's count.
    GatewayTree tree;
    LayOut(tree, road, messages);
    const double floor = FloorMicros(tree.Path("FLOOR/"), messages);
    const vorkel::bench::ChildRun run = vorkel::bench::RunVorkel(tree, "FIDO");
    const std::string problem = run.ok ? Check(tree, road, messages) : "vorkel did not run";
    // Check runs only if the child did. Refusing a floor of zero or less also protects the
    // division in RunMedians::Add.
    if (!problem.empty() || floor <= 0) {
      state.SkipWithError((problem.empty() ? "the floor failed" : problem).c_str());
      return;
    }
    // Reports the child's time alone, leaving out the layout, the floor and the check; this relies
    // on UseManualTime in main.
    state.SetIterationTime(run.seconds);
    medians.Add(run.seconds * 1e6 / messages, floor);
  }
  // The three medians are taken separately, so the ratio need not equal the median time divided by
  // the median floor.
  Figures result{name, messages, medians.Micros(), medians.FloorMicros(), medians.Ratio(), target};
  medians.Show(state, "message");
  figures.push_back(result);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Figures> figures;
  // The targets are only printed beside the ratios; missing one does not change the exit code.
  const struct {
    const char* name;
    Road road;
    int messages;
    int iterations;
    double target;
  } kRuns[] = {
      {"Netmail/packet/10000", Road::kPacket, 10000, 3, 1.5},
      {"Netmail/stored/1000", Road::kStored, 1000, 3, 2.0},
      {"Netmail/stored-archived/200", Road::kStoredArchived, 200, 1, 0},
  };
  for (const auto& run : kRuns) {
    // std::ref makes every case append to the one vector in main; passed plainly, it would be
    // copied and the summary would stay empty. The vector must outlive RunSpecifiedBenchmarks.
    benchmark::RegisterBenchmark(run.name, NetmailBenchmark, run.road, run.messages, run.target,
                                 std::string(run.name), std::ref(figures))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(run.iterations);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fmt::print("\nNetmail export whole-run figures (vorkel FIDO as a child process):\n");
  // Rows exist only for cases that ran to the end, so a filtered or failed case is missing here.
  for (const Figures& f : figures) {
    fmt::print("  {:<28} {:6.1f} us per message, floor {:5.1f} us, ratio {:5.2f}{}\n", f.name,
               f.micros, f.floorMicros, f.ratio,
               f.target > 0 ? fmt::format(" (target <= {:.1f})", f.target)
                            : std::string(" (archiving: reported apart)"));
  }
  return 0;
}
