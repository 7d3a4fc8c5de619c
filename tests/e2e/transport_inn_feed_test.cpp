// News from a real INN into the gateway: the sample newsfeeds entry's program feed puts each
// article into the spool, and the built vorkel turns it into echomail.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "e2e/import_road.h"
#include "e2e/private_inn.h"
#include "e2e/transport_scripts.h"

namespace vorkel::e2e {
namespace {

// The sample entry, joined into one line, running the feed of the source tree with settings.
std::string SampleFeedEntry(const std::string& settings) {
  std::string entry;
  std::ifstream sample(TransportScript("newsfeeds.sample"));
  for (std::string line; std::getline(sample, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (line.ends_with("\\")) line.pop_back();
    while (!line.empty() && line[0] == '\t') line.erase(0, 1);
    entry += line;
  }
  const std::size_t program = entry.find(":/");
  const std::size_t token = entry.find(" %s");
  if (program == std::string::npos || token == std::string::npos) return {};
  return entry.substr(0, program + 1) + TransportScript("vorkel-inn-feed") + " -c " + settings +
         " %s";
}

TEST(TransportInnFeed, ArticlesPostedToInnReachFidoNetThroughTheSpool) {
  if (!PrivateInn::Available())
    GTEST_SKIP() << "INN (inn2) is not installed: scripts/install-deps.sh";
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  GatewayTree tree;
  PrepareImport(tree, {"Archiver: "});
  OpenToTransport(tree.Path("SPOOL"));
  PrivateInn inn;
  const std::string settings = inn.Dir() + "feeds/transport.conf";
  WriteTransportSettings(settings, {"spool=" + tree.Path("SPOOL"), "mode=0644"});
  const std::string entry = SampleFeedEntry(settings);
  ASSERT_FALSE(entry.empty()) << "newsfeeds.sample has no program entry";
  inn.AddFeed(entry);
  for (const char* group : {"alt.test", "rec.music.folk", "misc.test"}) inn.CreateGroup(group);
  ASSERT_TRUE(inn.Start()) << inn.Problem();

  const struct {
    const char* group;
    const char* path;  // the Path the article comes with
    const char* subject;
    bool fed;
  } kCases[] = {
      // First the articles the feed must pass over: their feeds would have run by the time
      // the files of the later ones are there.
      {"misc.test", "far.example!not-for-mail", "Not for the gateway", false},
      // The gateway exported it: it must not come back.
      {"alt.test", "gate!not-for-mail", "Back from the gateway", false},
      {"alt.test", "far.example!not-for-mail", "A test from afar", true},
      {"rec.music.folk", "far.example!not-for-mail", "A folk tune", true},
  };
  std::vector<std::string> articles;
  std::size_t fed = 0;
  for (const auto& c : kCases) {
    fed += c.fed ? 1 : 0;
    articles.push_back(
        Article({std::string("Path: ") + c.path, "From: Ann Poster <ann@far.example>",
                 std::string("Newsgroups: ") + c.group, std::string("Subject: ") + c.subject,
                 "Date: Thu, 24 Dec 2026 10:00:00 GMT",
                 fmt::format("Message-ID: <feed.{}@far.example>", articles.size() + 1)},
                {"Posted to INN.", c.subject}));
  }
  ASSERT_TRUE(WriteHostFile(inn.Dir() + "feeds/batch", NewsBatch(articles)));
  ASSERT_EQ(inn.FeedBatch(inn.Dir() + "feeds/batch"), 0) << inn.FeedOutput();

  // innd runs the feed after it has answered rnews: wait for its files.
  for (int wait = 0; wait < 300 && SpooledNames(tree.Path("SPOOL"), "NWS").size() < fed; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // and nothing more comes
  ASSERT_EQ(SpooledNames(tree.Path("SPOOL"), "NWS").size(), fed)
      << ReadHostFile(inn.Dir() + "log/errlog");
  EXPECT_EQ(AllNames(tree.Path("SPOOL")).size(), fed + 1)
      << "the batch directory, no temporary file";

  const RunResult run = tree.Run(ImportWords());
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  ASSERT_EQ(tree.List("FIDO/IN"), std::vector<std::string>{"VRK00001.PKT"}) << run.output;
  CrashMailPeer peer(tree.Path("PEER/"), "2:250/1", {"FOLK", "UUCP_MAIL", "TEST"});
  ASSERT_EQ(peer.Toss(tree.Path("FIDO/IN/VRK00001.PKT")), 0) << peer.Output();
  const std::vector<StoredMessage> test = peer.Messages("TEST");
  const std::vector<StoredMessage> folk = peer.Messages("FOLK");
  ASSERT_EQ(test.size(), 1u) << peer.Output();
  ASSERT_EQ(folk.size(), 1u) << peer.Output();
  EXPECT_EQ(test[0].subject, "A test from afar");
  EXPECT_EQ(test[0].from, "Ann Poster");
  EXPECT_EQ(folk[0].subject, "A folk tune");
  const std::vector<std::string> text = folk[0].TextLines();
  EXPECT_NE(std::find(text.begin(), text.end(), "A folk tune"), text.end());
}

}  // namespace
}  // namespace vorkel::e2e
