// Runs that do not finish the inbound in one go, end to end: more article files than MaxDim
// (RUNAGAIN.FLG and the runs after it), and an operator abort in the middle of a batch.
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/fidonet/packet_parse.h"
#include "e2e/workload_tree.h"

namespace vorkel::e2e {
namespace {

constexpr const char* kAborted = "< Aborted!  Outbound packet may be incomplete! >";

TEST(ImportSecondRun, RunAgainFlagLeadsToRunsThatTakeTheRest) {
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  GatewayTree tree;
  // One message per article, so that messages and articles can be counted against each other.
  PrepareWorkload(tree, 10, {"Archiver: ", "MaxDim: 4", "Max Msg Lines: 500"});
  const bool flagAfter[] = {true, true, false};  // 4 + 4 + 2 articles
  for (std::size_t i = 0; i < std::size(flagAfter); ++i) {
    SCOPED_TRACE(fmt::format("run {}", i + 1));
    const RunResult run = tree.Run(ImportWords());
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(tree.Exists("VORKEL/RUNAGAIN.FLG"), flagAfter[i]);
    EXPECT_EQ(CountOf(tree.ReadFile("VORKEL/ERROR.LOG"), " Forwarded to: "),
              std::min<int>(10, 4 * (static_cast<int>(i) + 1)));
  }
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  EXPECT_EQ(CountOf(log, LoggedLine("< Too many files!  A 2nd run will be required! >")), 2) << log;
  EXPECT_EQ(tree.List("SPOOL"), std::vector<std::string>{});
  const std::vector<std::string> packets = tree.List("FIDO/IN");
  ASSERT_EQ(packets, (std::vector<std::string>{"VRK00001.PKT", "VRK00002.PKT", "VRK00003.PKT"}));

  // Every article reached FidoNet exactly once.
  CrashMailPeer peer(tree.Path("PEER/"), "2:250/1", WorkloadTags());
  for (const std::string& packet : packets)
    ASSERT_EQ(peer.Toss(tree.Path("FIDO/IN/" + packet)), 0) << peer.Output();
  std::multiset<std::string> tossed;
  for (const std::string& tag : WorkloadTags()) {
    for (const StoredMessage& message : peer.Messages(tag)) tossed.insert(message.subject);
  }
  EXPECT_EQ(tossed, PostedSubjects(10)) << peer.Output();
  EXPECT_EQ(peer.Messages("BAD").size(), 0u);
}

TEST(ImportSecondRun, OperatorAbortLeavesOnlyWholeMessagesAndTheNextRunDeliversTheRestOnce) {
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  constexpr int kArticles = 20000;
  GatewayTree tree;
  PrepareWorkload(tree, kArticles, {"Archiver: ", "MaxDim: 32000"});
  RunOptions options;
  options.timeout = std::chrono::seconds(120);
  RunningGateway running = tree.Start(ImportWords(), options);
  ASSERT_TRUE(running.Started());
  // Abort once the packet holds some messages, well before the last article.
  const std::string packetPath = tree.Path("FIDO/IN/VRKBUILD/PACKET.TMP");
  std::error_code error;
  for (int i = 0; i < 60000; ++i) {
    const auto size = std::filesystem::file_size(packetPath, error);
    if (!error && size > 100000) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  running.Signal(SIGTERM);
  const RunResult run = running.Wait();
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_TRUE(Contains(run.output, kAborted))
      << run.output.substr(run.output.size() - std::min<std::size_t>(run.output.size(), 2000));
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  EXPECT_TRUE(Contains(log, LoggedLine(kAborted)));

  // Every article is forwarded or still waiting in its file; none was set aside.
  const int forwarded = CountOf(log, " Forwarded to: ");
  const std::vector<std::string> waiting = tree.List("SPOOL");
  ASSERT_GT(waiting.size(), 0u) << "the run ended before the abort";
  for (const std::string& name : waiting) ASSERT_TRUE(name.ends_with(".D")) << name;
  EXPECT_EQ(forwarded + static_cast<int>(waiting.size()), kArticles);

  // Nothing unfinished where a mail processor looks; the work packet holds whole messages
  // only, and its journal names each forwarded article.
  EXPECT_EQ(tree.List("FIDO/IN"), std::vector<std::string>{});
  const std::string bytes = tree.ReadFile("FIDO/IN/VRKBUILD/PACKET.TMP");
  const test::ParsedPacket packet = test::ParsePacket(bytes);
  EXPECT_GE(bytes.size(), fidonet::kPacketHeaderSize);
  EXPECT_EQ(packet.wholeEnd, bytes.size()) << "a message was cut";
  EXPECT_FALSE(packet.complete);
  EXPECT_GE(static_cast<int>(packet.messages.size()), forwarded);
  EXPECT_EQ(CountOf(tree.ReadFile("FIDO/IN/VRKBUILD/PACKET.JNL"), "\n"), forwarded);

  // The next run finishes that packet and delivers the waiting articles in its own.
  const RunResult again = tree.Run(ImportWords(), options);
  ASSERT_EQ(again.exitStatus, 0) << again.output;
  EXPECT_EQ(tree.List("SPOOL"), std::vector<std::string>{});
  EXPECT_EQ(CountOf(tree.ReadFile("VORKEL/ERROR.LOG"), " Forwarded to: "), kArticles);
  const std::vector<std::string> packets = tree.List("FIDO/IN");
  ASSERT_EQ(packets, (std::vector<std::string>{"VRK00001.PKT", "VRK00002.PKT"}));
  CrashMailPeer peer(tree.Path("PEER/"), "2:250/1", WorkloadTags());
  int messages = 0;
  for (const std::string& name : packets) {
    const test::ParsedPacket finished = test::ParsePacket(tree.ReadFile("FIDO/IN/" + name));
    EXPECT_TRUE(finished.complete);
    messages += static_cast<int>(finished.messages.size());
    ASSERT_EQ(peer.Toss(tree.Path("FIDO/IN/" + name)), 0) << peer.Output();
  }
  std::size_t tossed = 0;
  for (const std::string& tag : WorkloadTags()) tossed += peer.Messages(tag).size();
  EXPECT_EQ(tossed, static_cast<std::size_t>(messages)) << peer.Output();
  EXPECT_EQ(peer.Messages("BAD").size(), 0u) << "no duplicate";
}

}  // namespace
}  // namespace vorkel::e2e
