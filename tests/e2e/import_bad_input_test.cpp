// Inputs and settings that stopped or broke an import, end to end: each is set aside, bounded
// or corrected with a log line, and the good news and mail beside it are still delivered.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "e2e/import_road.h"

namespace vorkel::e2e {
namespace {

const std::string kNews = Article({"From: John Smith <john.smith@example.com>", "Newsgroups: rec.music.folk",
                                   "Subject: About the tunes", "Date: Mon, 12 Sep 94 10:20:30 GMT",
                                   "Message-ID: <good.1@example.com>"},
                                  {"A few words of body text."});
const std::string kMail = Article({"From: John Smith <john.smith@example.com>", "To: Captain Hook <hook@gate.example.org>",
                                   "Subject: A question", "Date: Mon, 12 Sep 94 10:20:31 GMT",
                                   "Message-ID: <mail.1@example.com>"},
                                  {"Hello,", "a question.", "John"});

const std::vector<std::string> kNewsAndMail = {"C:\\VORKEL\\", "UUCP", "EMAIL", "QUIET"};

/// The good news (compressed, in 0002.NWS) and mail (MAIL0001.MAI) beside the bad input.
void WriteGoodInput(GatewayTree& tree) {
  tree.WriteFile("SPOOL/0002.NWS", CompressedNews(NewsBatch({kNews}), tree.Path("")));
  tree.WriteFile("SPOOL/MAIL0001.MAI", kMail);
}

/// Both good ones were delivered: the article to FOLK in a packet, the mail as netmail.
void ExpectGoodInputDelivered(const GatewayTree& tree) {
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  EXPECT_TRUE(Contains(log, " Forwarded to: FOLK\r\n")) << log;
  EXPECT_TRUE(Contains(log, " Forwarded to: 2:250/1\r\n")) << log;
  EXPECT_EQ(tree.List("FIDO/NETMAIL"), std::vector<std::string>{"1.MSG"});
  EXPECT_EQ(tree.List("FIDO/IN").size(), 1u);
}

// A .NWS without its "#! cunbatch" line ended every run: the news and mail beside it waited
// for ever.
TEST(ImportBadInput, FileThatIsNoCompressedNewsIsSetAside) {
  if (!HaveTool("compress")) GTEST_SKIP() << "compress is not installed";
  GatewayTree tree;
  PrepareImport(tree, {"Archiver: "});
  const std::string plain = NewsBatch({kNews});
  tree.WriteFile("SPOOL/0001.NWS", plain);
  WriteGoodInput(tree);
  const RunResult run = tree.Run(kNewsAndMail);
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  EXPECT_TRUE(Contains(log, LoggedLine("< 0001.NWS is not a valid file! >"))) << log;
  EXPECT_EQ(tree.ReadFile("SPOOL/0001.BAD"), plain);
  EXPECT_EQ(tree.List("SPOOL"), std::vector<std::string>{"0001.BAD"});
  ExpectGoodInputDelivered(tree);
}

}  // namespace
}  // namespace vorkel::e2e
