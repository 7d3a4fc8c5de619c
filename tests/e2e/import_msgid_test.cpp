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

}  // namespace
}  // namespace vorkel::e2e
