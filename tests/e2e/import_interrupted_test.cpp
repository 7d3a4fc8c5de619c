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

#include "common/fidonet/packet_parse.h"
#include "e2e/delivery_count.h"

namespace vorkel::e2e {
namespace {

// Every packet and bundle where the mail processor looks is finished: a packet has its end
// marker after whole messages, a bundle lists as a whole archive.
void ExpectOnlyFinishedFiles(const GatewayTree& tree) {
  for (const std::string& name : tree.List("FIDO/IN")) {
    if (name.ends_with(".PKT")) {
      EXPECT_TRUE(test::ParsePacket(tree.ReadFile("FIDO/IN/" + name)).complete) << name;
    } else {
      EXPECT_EQ(RunTool({"unzip", "-tqq", tree.Path("FIDO/IN/" + name)}, tree.DriveC()), 0) << name;
    }
  }
}

TEST(ImportInterrupted, RunsKilledAnywhereDeliverEachArticleOnce) {
  if (!CrashMailPeer::Available() || !HaveTool("unzip"))
    GTEST_SKIP() << "crashmail or unzip is not installed";
  constexpr int kArticles = 400;
  constexpr int kKills = 12;
  for (const char* archiver : {"", "ZIP"}) {
    SCOPED_TRACE(std::string("Archiver: ") + archiver);
    const std::vector<std::string> articles = NumberedArticles(kArticles);
    const auto prepare = [&](GatewayTree& fresh) {
      PrepareImport(fresh, {std::string("Archiver: ") + archiver, "MaxDim: 32000"});
      for (std::size_t i = 0; i < articles.size(); ++i)
        fresh.WriteFile(fmt::format("SPOOL/VRK{:03}.D", i + 1), WithCrLf(articles[i]));
    };
    GatewayTree tree;
    prepare(tree);
    // Until nothing is left to deliver: no article waiting, nothing half-made in the work folder.
    const int killed = KillRunsAtRandom(
        tree, ImportWords(), TimeWholeRun(prepare, ImportWords()), kKills, 20261224,
        [](const GatewayTree& t) {
          return !(t.List("SPOOL").empty() && t.List("FIDO/IN/VRKBUILD").empty());
        },
        [](const GatewayTree& t) { ExpectOnlyFinishedFiles(t); });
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
    EXPECT_EQ(wrong.size(), 0u) << killed
                                << " runs killed; articles not delivered once: " << wrong.size()
                                << ", copies too many: " << doubled
                                << (wrong.empty() ? "" : ", first: " + wrong[0]);
  }
}

// Mail of three netmail parts each: a run killed between the parts of one mail, or between
// writing them and deleting the mail file, must not send any part twice.
TEST(ImportInterrupted, MailRunsKilledAnywhereMakeEachNetmailPartOnce) {
  constexpr int kMail = 300;
  constexpr int kKills = 12;
  const std::vector<std::string> mail = NumberedMail(kMail);
  const auto prepare = [&](GatewayTree& tree) {
    PrepareImport(tree, {"Archiver: ", "MaxDim: 32000", "Max Msg Lines: 6"});
    for (std::size_t i = 0; i < mail.size(); ++i)
      tree.WriteFile(fmt::format("SPOOL/VRK{:03}.D", i + 1), WithCrLf(mail[i]));
  };
  GatewayTree tree;
  prepare(tree);
  const int killed = KillRunsAtRandom(
      tree, ImportWords("EMAIL"), TimeWholeRun(prepare, ImportWords("EMAIL")), kKills, 20261225,
      [](const GatewayTree& t) { return !t.List("SPOOL").empty(); }, [](const GatewayTree&) {});
  EXPECT_GT(killed, 0) << "no run was cut";
  ASSERT_EQ(tree.Run(ImportWords("EMAIL")).exitStatus, 0);
  EXPECT_EQ(tree.List("SPOOL"), std::vector<std::string>{});
  std::map<std::string, int> parts;
  EXPECT_TRUE(NetmailSubjects(tree, parts)) << "every netmail file is whole";
  std::vector<std::string> wrong;
  for (int i = 1; i <= kMail; ++i) {
    for (int part = 1; part <= 3; ++part) {
      const std::string subject = fmt::format("Delivery {}  ({}/3)", i, part);
      if (parts[subject] != 1) wrong.push_back(fmt::format("{} {} times", subject, parts[subject]));
    }
  }
  EXPECT_EQ(wrong.size(), 0u) << killed << " runs killed; parts not made once: " << wrong.size()
                              << (wrong.empty() ? "" : ", first: " + wrong[0]);
  EXPECT_EQ(parts.size(), static_cast<std::size_t>(3 * kMail)) << "no other subjects";
}

}  // namespace
}  // namespace vorkel::e2e
