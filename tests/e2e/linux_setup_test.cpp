// A sysop's Linux installation end to end: a configuration directory under a "fido" path,
// the archiver directory set to /usr/bin, and the information options.
#include <string>
#include <vector>

#include "common/support/version.h"
#include "e2e/import_road.h"

namespace vorkel::e2e {
namespace {

const std::string kNews =
    Article({"From: John Smith <john.smith@example.com>", "Newsgroups: rec.music.folk",
             "Subject: About the tunes", "Date: Mon, 12 Sep 94 10:20:30 GMT",
             "Message-ID: <linux.1@example.com>"},
            {"A few words of body text."});

// `vorkel /srv/fido/VORKEL/ UUCP` exported: the "fido" of the directory selected FIDO.
TEST(LinuxSetup, ConfigurationDirectoryUnderAFidoPathImports) {
  GatewayTree tree;
  PrepareImport(tree, {"Archiver: "});
  tree.WriteFile("FIDO/VORKEL/VORKEL.CFG", tree.ReadFile("VORKEL/VORKEL.CFG"));
  tree.WriteFile("SPOOL/BATCH/BATCH01.D", NewsBatch({kNews}));
  const RunResult run = tree.Run({tree.Path("FIDO/VORKEL/"), "UUCP", "QUIET"});
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  EXPECT_TRUE(Contains(log, " Forwarded to: FOLK\r\n")) << log;
  EXPECT_EQ(tree.List("FIDO/IN").size(), 1u) << log;
  EXPECT_EQ(tree.List("SPOOL/BATCH"), std::vector<std::string>{}) << log;
}

// With the archiver directory /usr/bin, /usr/bin/zcat received ZCAT.EXE's words and the news
// was set aside as bad.
TEST(LinuxSetup, ArchiverDirectoryUsrBinRunsTheStandIns) {
  if (!HaveTool("gzip") || !HaveTool("zcat")) GTEST_SKIP() << "gzip is not installed";
  if (!HaveTool("zip")) GTEST_SKIP() << "zip is not installed";
  GatewayTree tree;
  PrepareImport(tree, {"PathArchivers: /usr/bin/", "Archiver: zip"});
  tree.WriteFile("SPOOL/0001.NWS", CompressedNews(NewsBatch({kNews}), tree.Path(""), true));
  const RunResult run = tree.Run(ImportWords());
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  EXPECT_TRUE(Contains(log, " Forwarded to: FOLK\r\n")) << log;
  EXPECT_EQ(tree.List("SPOOL"), std::vector<std::string>{}) << log;
  // One ZIP bundle made by the stand-in of PKZIP (the Archiver setting in lower case).
  const std::vector<std::string> bundles = tree.List("FIDO/IN");
  ASSERT_EQ(bundles.size(), 1u) << log;
  EXPECT_EQ(tree.ReadFile("FIDO/IN/" + bundles[0]).substr(0, 2), "PK") << bundles[0];
}

TEST(LinuxSetup, HelpAndVersionPrintAndEndWithoutAConfiguration) {
  const struct {
    std::vector<std::string> args;
    std::string start;
  } kCases[] = {
      {{"--help"}, "Usage: vorkel "},
      {{"--version"}, std::string("vorkel ") + support::kVersionText + "\n"},
      {{"C:\\VORKEL\\", "FIDO", "--version"}, std::string("vorkel ") + support::kVersionText},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args.back());
    GatewayTree tree;
    PrepareImport(tree);
    const RunResult run = tree.Run(c.args);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output.rfind(c.start, 0), 0u) << run.output;
    EXPECT_FALSE(Contains(run.output, "Configuration Loaded")) << run.output;
    EXPECT_EQ(tree.List("VORKEL"),
              (std::vector<std::string>{"BLOCKING.LST", "NEWSGRPS.TBL", "VORKEL.CFG"}))
        << "nothing read into a log or lock";
  }
}

}  // namespace
}  // namespace vorkel::e2e
