// Runs killed (SIGKILL) at random instants of the message phase and the bundling, then run
// again to the end: CrashMail II gets every article exactly once, and never an unfinished
// packet or bundle.
#include <signal.h>

#include <chrono>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "e2e/delivery_count.h"

namespace vorkel::e2e {
namespace {

// Every packet and bundle where the mail processor looks is finished: a packet has its end
// marker after whole messages, a bundle lists as a whole archive.
void ExpectOnlyFinishedFiles(const GatewayTree& tree) {
  for (const std::string& name : tree.List("FIDO/IN")) {
    if (name.ends_with(".PKT")) {
      const PacketContents packet = ParsePacket(tree.ReadFile("FIDO/IN/" + name));
      EXPECT_TRUE(packet.endMarker && packet.trailingBytes == 0) << name;
    } else {
      EXPECT_EQ(RunTool({"unzip", "-tqq", tree.Path("FIDO/IN/" + name)}, tree.DriveC()), 0) << name;
    }
  }
}

TEST(ImportInterrupted, RunsKilledAnywhereDeliverEachArticleOnce) {
  if (!CrashMailPeer::Available() || !HaveTool("unzip")) GTEST_SKIP() << "crashmail or unzip is not installed";
  constexpr int kArticles = 400;
  constexpr int kKills = 12;
  for (const char* archiver : {"", "ZIP"}) {
    SCOPED_TRACE(std::string("Archiver: ") + archiver);
    GatewayTree tree;
    PrepareImport(tree, {std::string("Archiver: ") + archiver, "MaxDim: 32000"});
    const std::vector<std::string> articles = NumberedArticles(kArticles);
    for (std::size_t i = 0; i < articles.size(); ++i)
      tree.WriteFile(fmt::format("SPOOL/VRK{:03}.D", i + 1), WithCrLf(articles[i]));

    // How long a whole run takes here.
    std::chrono::microseconds wholeRun{};
    {
      GatewayTree timing;
      PrepareImport(timing, {std::string("Archiver: ") + archiver, "MaxDim: 32000"});
      for (std::size_t i = 0; i < articles.size(); ++i)
        timing.WriteFile(fmt::format("SPOOL/VRK{:03}.D", i + 1), WithCrLf(articles[i]));
      const auto started = std::chrono::steady_clock::now();
      ASSERT_EQ(timing.Run(ImportWords()).exitStatus, 0);
      wholeRun = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    }
    std::mt19937 random(20261224);
    // Within the first half of a whole run: each run has less left to do than the one before,
    // so the kills move on through the message phase, the finishing and the bundling.
    std::uniform_int_distribution<long> instant(0, wholeRun.count() / 2);
    int killed = 0;
    // Until nothing is left to deliver: no article waiting, nothing half-made in the work folder.
    for (int k = 0; k < kKills && !(tree.List("SPOOL").empty() && tree.List("FIDO/IN/VRKBUILD").empty()); ++k) {
      RunningGateway running = tree.Start(ImportWords());
      ASSERT_TRUE(running.Started());
      std::this_thread::sleep_for(std::chrono::microseconds(instant(random)));
      running.Signal(SIGKILL);
      const RunResult run = running.Wait();
      killed += run.signal == SIGKILL ? 1 : 0;
      ExpectOnlyFinishedFiles(tree);
    }
    EXPECT_GT(killed, 0) << "no run was cut";
    const RunResult last = tree.Run(ImportWords());
    ASSERT_EQ(last.exitStatus, 0) << last.output;
    ExpectOnlyFinishedFiles(tree);

    std::map<std::string, int> subjects = WaitingSubjects(tree);
    EXPECT_TRUE(subjects.empty()) << "the last run took every article";
    EXPECT_EQ(TossEverything(tree, subjects, "PEER/"), 0u) << "nothing bad, no duplicate";
    const std::vector<std::string> wrong = NotExactlyOnce(subjects, kArticles);
    int doubled = 0;
    for (const auto& [subject, times] : subjects) doubled += times > 1 ? times - 1 : 0;
    EXPECT_EQ(wrong.size(), 0u) << killed << " runs killed; articles not delivered once: " << wrong.size()
                                << ", copies too many: " << doubled << (wrong.empty() ? "" : ", first: " + wrong[0]);
  }
}

}  // namespace
}  // namespace vorkel::e2e
