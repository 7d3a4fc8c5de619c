// The MSGIDs of imported news as a tosser's duplicate check sees them, end to end.
#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/import_road.h"

namespace vorkel::e2e {
namespace {

std::size_t FilesIn(const std::string& dir) {
  std::size_t count = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    count += entry.is_regular_file(error) ? 1 : 0;
  }
  return count;
}

// The serial came from the subject's byte sum and the time of the Date: of 5,000 distinct
// articles posted in one second CrashMail II kept 32 and filed the rest as duplicates.
TEST(ImportMsgId, DistinctArticlesOfOneDatePassATossersDuplicateCheck) {
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  constexpr int kArticles = 5000;
  std::vector<std::string> articles;
  for (int i = 0; i < kArticles; ++i) {
    articles.push_back(Article(
        {"From: John Smith <john.smith@example.com>", "Newsgroups: rec.music.folk",
         fmt::format("Subject: Session report {}", i % 40), "Date: Mon, 12 Sep 94 10:20:30 GMT",
         fmt::format("Message-ID: <{}.report@news{}.example.org>", i, i % 7)},
        {"A few words of body text."}));
  }
  GatewayTree tree;
  PrepareImport(tree, {"Archiver: ", "MaxDim: 32000"});
  tree.WriteFile("SPOOL/BATCH/BATCH01.D", NewsBatch(articles));
  const RunResult run = tree.Run(ImportWords());
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  const std::vector<std::string> packets = tree.List("FIDO/IN");
  ASSERT_EQ(packets.size(), 1u);
  CrashMailPeer peer(tree.Path("PEER/"), "2:250/1", {"FOLK"});
  ASSERT_EQ(peer.Toss(tree.Path("FIDO/IN/" + packets[0])), 0) << peer.Output();
  EXPECT_EQ(FilesIn(tree.Path("PEER/msg/folk")), static_cast<std::size_t>(kArticles));
  EXPECT_EQ(FilesIn(tree.Path("PEER/msg/bad")), 0u) << peer.Output().substr(0, 2000);
}

// CrashMail II compares only the first 79 characters of a MSGID: a Message-ID that long in
// the origin would leave the parts of its article, whose serials differ, one message.
TEST(ImportMsgId, EveryPartKeepsAMsgIdOfItsOwnWhateverTheLengthOfTheMessageId) {
  if (!CrashMailPeer::Available()) GTEST_SKIP() << "crashmail is not installed";
  const struct {
    std::string messageId;
    std::string origin;  // what each part's MSGID begins with
  } kCases[] = {
      {"<" + std::string(56, 'c') + "@example.org>", "<" + std::string(56, 'c') + "@example.org> "},
      {"<" + std::string(236, 'l') + "@example.org>", "2:250/99 "},  // 250, the most allowed
  };
  std::vector<std::string> body;
  for (int i = 1; i <= 60; ++i) body.push_back(fmt::format("Line {} of the report.", i));
  std::vector<std::string> articles;
  for (const auto& c : kCases) {
    articles.push_back(Article(
        {"From: Ann Long <ann@example.com>", "Newsgroups: rec.music.folk", "Subject: Report",
         "Date: Mon, 12 Sep 94 10:20:30 GMT", "Message-ID: " + c.messageId},
        body));
  }
  GatewayTree tree;
  PrepareImport(tree, {"Archiver: ", "Max Msg Lines: 50"});
  tree.WriteFile("SPOOL/BATCH/BATCH01.D", NewsBatch(articles));
  const RunResult run = tree.Run(ImportWords());
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  CrashMailPeer peer(tree.Path("PEER/"), "2:250/1", {"FOLK"});
  ASSERT_EQ(peer.Toss(tree.Path("FIDO/IN/VRK00001.PKT")), 0) << peer.Output();
  const std::vector<StoredMessage> parts = peer.Messages("FOLK");
  ASSERT_EQ(parts.size(), 2 * std::size(kCases)) << peer.Output();
  EXPECT_EQ(FilesIn(tree.Path("PEER/msg/bad")), 0u);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(parts[i].Kludge("MSGID").starts_with(kCases[i / 2].origin))
        << parts[i].Kludge("MSGID");
  }
}

}  // namespace
}  // namespace vorkel::e2e
