// vorkel-run, the unattended round, on a gateway tree.
// It imports again while the gateway asks, then exports; no run while another round or run goes.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "e2e/import_road.h"

namespace vorkel::e2e {
namespace {

// The tests run the vorkel-run script through /bin/sh on a fresh gateway tree and judge it by its
// exit status, its printed lines and the gateway's log. Each case prepares the tree, writes a
// settings file with WriteRoundSettings and passes its path to RunRound, which returns status and
// output together. Where no gateway run may begin, the absence of VORKEL/ERROR.LOG is the
// evidence.
const std::string kRound = std::string(VORKEL_BINARY_DIR) + "/vorkel-run";

std::string NewsArticle(int n) {
  return Article({"From: John Smith <john.smith@example.com>", "Newsgroups: rec.music.folk",
                  fmt::format("Subject: Tune {}", n), "Date: Mon, 12 Sep 94 10:20:30 GMT",
                  fmt::format("Message-ID: <round.{}@example.com>", n)},
                 {"A few words of body text."});
}

// The round's settings for the tree, then extra lines; written beside drive C.
std::string WriteRoundSettings(GatewayTree& tree, const std::vector<std::string>& extra = {}) {
  // The extra lines follow the tree's own, so a case can replace a value:
  // vorkel=/nonexistent/vorkel comes after the working vorkel= line and is the one expected to
  // count.
  std::string text = fmt::format(
      "config_dir={0}VORKEL/\nhome={0}VORKEL\nvorkel={1}\nexport VORKEL_DRIVES='C={0}'\n",
      tree.DriveC(), VorkelBinary());
  for (const std::string& line : extra) text += line + "\n";
  tree.WriteFile("../round.conf", text);
  return tree.Path("../round.conf");
}

struct RoundResult {
  int exitStatus;
  std::string output;
};

RoundResult RunRound(GatewayTree& tree, const std::string& settings) {
  const std::string outputPath = tree.Path("../round.out");
  const int status = RunTool({"/bin/sh", kRound, settings}, tree.Path(""), outputPath);
  return {status, ReadHostFile(outputPath)};
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // The search resumes one character after each hit, so overlapping hits count too: "aa" is found
  // twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

TEST(RoundWrapper, ImportsAgainWhileTheGatewayAsksThenExports) {
  const struct {
    int maxImports;
    std::size_t importRuns;
    std::size_t forwarded;
    bool filesWait;
  } kCases[] = {
      {10, 3, 5, false},  // MaxDim 2: 2 + 2 + 1 articles
      {2, 2, 4, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.maxImports);
    GatewayTree tree;
    PrepareImport(tree, {"MaxDim: 2", "Archiver: "});
    std::vector<std::string> articles;
    for (int n = 1; n <= 5; ++n) articles.push_back(NewsArticle(n));
    tree.WriteFile("SPOOL/BATCH/BATCH01.D", NewsBatch(articles));
    // With max_imports=2 the round stops after 2 + 2 articles: four are forwarded and 5 - 4 = 1
    // stays in SPOOL, which the round reports as files still waiting.
    const std::string settings =
        WriteRoundSettings(tree, {fmt::format("max_imports={}", c.maxImports)});

    const RoundResult round = RunRound(tree, settings);
    ASSERT_EQ(round.exitStatus, 0) << round.output;
    const std::string runLine = "vorkel-run: vorkel " + tree.DriveC() + "VORKEL/ ";
    EXPECT_EQ(Count(round.output, runLine + "UUCP EMAIL QUIET\n"), c.importRuns) << round.output;
    const std::size_t exportAt = round.output.find(runLine + "FIDO QUIET\n");
    ASSERT_NE(exportAt, std::string::npos) << round.output;
    // rfind gives the start of the last import line. With no import line it gives npos, the
    // largest value, and the check fails.
    EXPECT_GT(exportAt, round.output.rfind(runLine + "UUCP")) << "the export comes last";
    EXPECT_EQ(Count(round.output, "files still wait") == 1, c.filesWait) << round.output;

    const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
    // Each gateway run logs this line once, the export as well: 3 + 1 = 4 in the first case, 2 + 1
    // = 3 in the second.
    EXPECT_EQ(Count(log, "Configuration Loaded"), c.importRuns + 1) << log;
    EXPECT_EQ(Count(log, " Forwarded to: FOLK\r\n"), c.forwarded) << log;
    EXPECT_EQ(tree.List("SPOOL").size(), 5 - c.forwarded) << "the articles still waiting";
  }
}

TEST(RoundWrapper, StartsNoRunWhileAnotherRoundOrAGatewayRunIsGoing) {
  const struct {
    const char* lock;
    const char* says;
  } kCases[] = {
      {"VORKEL/VORKEL.LCK", "another gateway run holds"},
      {"VORKEL/.vorkel-run.lock", "the previous round is still running"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.lock);
    GatewayTree tree;
    PrepareImport(tree);
    tree.WriteFile("SPOOL/BATCH/BATCH01.D", NewsBatch({NewsArticle(1)}));
    const std::string settings = WriteRoundSettings(tree);
    // The lock has to stay held while RunRound works, so held lives to the end of the loop body.
    // Held() is asserted first because without the lock the round would simply run.
    const HeldFile held(tree.Path(c.lock));
    ASSERT_TRUE(held.Held());

    const RoundResult round = RunRound(tree, settings);
    // Finding a lock taken is no error: the round ends with status 0 and leaves the batch where it
    // was.
    EXPECT_EQ(round.exitStatus, 0) << round.output;
    EXPECT_NE(round.output.find(c.says), std::string::npos) << round.output;
    EXPECT_EQ(round.output.find("vorkel-run: vorkel "), std::string::npos) << round.output;
    EXPECT_FALSE(tree.Exists("VORKEL/ERROR.LOG")) << "no run started";
    EXPECT_EQ(tree.List("SPOOL/BATCH"), std::vector<std::string>{"BATCH01.D"});
  }
}

TEST(RoundWrapper, EndsWithStatusOneWhenItCannotStart) {
  const struct {
    const char* name;
    std::vector<std::string> settings;  // after the tree's; empty: no settings file at all
    const char* says;
  } kCases[] = {
      {"no settings file", {}, "cannot read"},
      {"no gateway", {"vorkel=/nonexistent/vorkel"}, "is not found"},
      {"no home", {"home=/nonexistent/home"}, "home directory /nonexistent/home is missing"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    GatewayTree tree;
    PrepareImport(tree);
    std::string settings = WriteRoundSettings(tree, c.settings);
    // The file has been written all the same; the changed path makes the round look for one that
    // does not exist.
    if (c.settings.empty()) settings += ".missing";
    const RoundResult round = RunRound(tree, settings);
    EXPECT_EQ(round.exitStatus, 1) << round.output;
    EXPECT_NE(round.output.find(c.says), std::string::npos) << round.output;
    EXPECT_FALSE(tree.Exists("VORKEL/ERROR.LOG")) << "no run started";
  }
}

}  // namespace
}  // namespace vorkel::e2e
