// Bad input in an export run: every bad file is refused or set aside with its message, the
// good ones still go out, and nothing crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/gateway_tree.h"
#include "e2e/import_road.h"

namespace vorkel::e2e {
namespace {

// Feeds one gateway run a mix of damaged and sound packets and checks what became of them. SetUp
// writes the configuration and the newsgroup table, Posting has crashwrite make a packet and
// returns its bytes so that the test can shorten them, and the test places the results in
// FIDO/NETS and, as bundles, in FIDO/OUT. The input must be in place before the single call of
// tree.Run; the log, the scratch directory and the spooled batch are read after it.
class ExportBadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTool("crashwrite") || !HaveTool("zip"))
      GTEST_SKIP() << "crashwrite or zip is not installed: scripts/install-deps.sh";
    tree.WriteConfig({"Nets Pattern: *.OUT", "NetsOut dir: C:\\FIDO\\NETS\\"});
    tree.MakeDir("FIDO/NETS/");
    tree.WriteFile("VORKEL/NEWSGRPS.TBL",
                   "NET'S TAG-NAME, INTERNET NEWSGROUPS, OUTBOUND\r\nGATE.TEST, alt.test, YES\r\n");
    tree.MakeDir("WORK/");
  }

  // The bytes of a packet of one posting, as crashwrite writes it.
  std::string Posting(const std::string& subject, const std::string& text,
                      const std::string& origin = "Hub BBS") {
    // A numbered directory for this call, so that the search below finds its packet and not one of
    // an earlier call.
    const std::string dir = tree.Path("WORK/" + std::to_string(++written_) + "/");
    std::filesystem::create_directories(dir);
    WriteHostFile(dir + "text.txt", text);
    // EXPECT and not ASSERT: ASSERT_EQ returns without a value, which a function returning a
    // string cannot do.
    EXPECT_EQ(RunTool({"crashwrite", "DIR", dir, "FROMNAME", "Ann Lee", "FROMADDR", "2:250/1",
                       "TONAME", "All", "TOADDR", "2:250/99", "SUBJECT", subject, "AREA",
                       "GATE.TEST", "ORIGIN", origin, "NOMSGID", "TEXT", dir + "text.txt"},
                      dir),
              0);
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().extension() == ".pkt") return ReadHostFile(entry.path().string());
    ADD_FAILURE() << "crashwrite wrote no packet";
    return "";
  }

  GatewayTree tree;
  int written_ = 0;
};

TEST_F(ExportBadInput, BadFilesAreSetAsideAndTheGoodOnesGoOut) {
  const std::string good = Posting("Good", "A good message.\n");
  const std::string megabyte(1 << 20, 'm');
  const std::string big = Posting("Big", megabyte + "\n");
  const std::string longOrigin = Posting("Long origin", "Text.\n", std::string(200, 'o'));
  const std::string cut = Posting("Cut", "This message is cut short.\n");
  // 00000001, 00000006 and 00000007 are expected to go out; the other four are expected in the
  // scratch directory as .BAD.
  const struct {
    const char* name;
    std::string bytes;
  } kPackets[] = {
      {"00000001.OUT", good},
      {"00000002.OUT", ""},
      {"00000003.OUT", std::string(57, 'x')},
      {"00000004.OUT", cut.substr(0, cut.size() - 20)},   // inside the text
      {"00000005.OUT", cut.substr(0, cut.size() - 3)},    // no end marker, no terminator
      {"00000006.OUT", big},
      {"00000007.OUT", longOrigin},
  };
  for (const auto& p : kPackets) tree.WriteFile(std::string("FIDO/NETS/") + p.name, p.bytes);
  tree.WriteFile("FIDO/OUT/00FA0001.MO0", "this is no archive at all\n");
  // Passed unquoted through a shell, this name would run the touch command and create HACKED; the
  // test looks for that file in two directories below.
  const std::string strange = "a b;$(touch HACKED)&.MO0";
  tree.WriteFile("WORK/strange/00000008.pkt", Posting("Strange name", "From a strange bundle.\n"));
  ASSERT_EQ(RunTool({"zip", "-j", "-q", tree.Path("FIDO/OUT/" + strange),
                     tree.Path("WORK/strange/00000008.pkt")},
                    tree.Path("WORK/")),
            0);

  const RunResult run = tree.Run({"C:\\VORKEL\\", "FIDO"});
  EXPECT_EQ(run.exitStatus, 0) << run.output;
  EXPECT_EQ(run.signal, 0);
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  EXPECT_TRUE(Contains(log, "< Can't unarchive 00FA0001.MO0! >")) << log;
  // The log names these packets .PKT although they came in as .OUT, so the base name is joined to
  // the new extension.
  for (const char* name : {"00000002", "00000003", "00000004", "00000005"})
    EXPECT_TRUE(Contains(log, std::string(name) + ".PKT Not FTS compliant >")) << name << log;
  EXPECT_TRUE(Contains(log, "< Message Origin line is damaged! >") ||
              Contains(run.output, "< Message Origin line is damaged! >"))
      << log;
  // The whole listing is compared, so a sound packet or a bundle left in the scratch directory
  // fails the test too.
  const std::vector<std::string> expectedAside = {"00000002.BAD", "00000003.BAD", "00000004.BAD",
                                                  "00000005.BAD", "00FA0001.BAD"};
  EXPECT_EQ(tree.List("VORKEL/SCRATCH/"), expectedAside);
  EXPECT_FALSE(std::filesystem::exists(tree.Path("HACKED")));
  EXPECT_FALSE(std::filesystem::exists(tree.Path("VORKEL/HACKED")));

  const std::string batch = tree.ReadFile("SPOOL/0001.DAT");
  for (const char* subject :
       {"Subject: Good\n", "Subject: Big\n", "Subject: Long origin\n", "Subject: Strange name\n"})
    EXPECT_TRUE(Contains(batch, subject)) << subject;
  // The 1,048,576 characters must come out as one line with the tear line right after it: a wrap
  // or a cut would break the match.
  EXPECT_TRUE(Contains(batch, megabyte + "\n--- Vorkel 2.6\n"));
  EXPECT_TRUE(Contains(batch, "Organization: Example Gate BBS, FidoNet and UUCP\n"))
      << "a damaged origin gives the configured one";
  EXPECT_TRUE(tree.Exists("SPOOL/0001.CMD"));
}

}  // namespace
}  // namespace vorkel::e2e
