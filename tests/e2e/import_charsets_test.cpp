// MIME articles made by Python's email package into FidoNet end to end: tossed by CrashMail II
// and read back with their decoded names, subjects and text and the CHRS line of the charset.
#include <algorithm>
#include <string>
#include <vector>

#include "e2e/import_road.h"

namespace vorkel::e2e {
namespace {

/// The articles of tests/data/mime/make_articles.py, by case name; empty when Python failed.
std::vector<std::string> PythonArticles(const std::string& workDir,
                                        const std::vector<std::string>& names) {
  const std::string script = std::string(VORKEL_SOURCE_DIR) + "/tests/data/mime/make_articles.py";
  std::vector<std::string> articles;
  if (RunTool({"python3", script, workDir}, workDir) != 0) return articles;
  for (const std::string& name : names) articles.push_back(ReadHostFile(workDir + name));
  return articles;
}

/// Is want a run of lines of text, in order?
bool HoldsLines(const std::vector<std::string>& text, const std::vector<std::string>& want) {
  return std::search(text.begin(), text.end(), want.begin(), want.end()) != text.end();
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line + "|";
  return joined;
}

struct Expected {
  const char* name;  // the article's case
  std::string from, subject;
  std::vector<std::string> lines;  // a run of the text's lines
  const char* absent;              // a text no line may hold, or ""
  bool beyondAscii = true;         // the message declares its charset (ASCII needs none)
};

void ExpectArticles(const std::vector<Expected>& cases, const std::vector<std::string>& extra,
                    const std::string& chrs) {
  GatewayTree tree;
  PrepareImport(tree, extra);
  std::vector<std::string> names;
  for (const Expected& c : cases) names.push_back(c.name);
  const std::vector<std::string> articles = PythonArticles(tree.DriveC(), names);
  ASSERT_EQ(articles.size(), cases.size()) << "python3 could not make the articles";
  tree.WriteFile("SPOOL/BATCH/BATCH01.D", NewsBatch(articles));
  const RunResult run = tree.Run(ImportWords());
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  const std::string log = tree.ReadFile("VORKEL/ERROR.LOG");
  ASSERT_EQ(tree.List("FIDO/IN"), std::vector<std::string>{"VRK00001.PKT"}) << log;

  CrashMailPeer peer(tree.Path("PEER/"), "2:250/1", {"FOLK"});
  ASSERT_EQ(peer.Toss(tree.Path("FIDO/IN/VRK00001.PKT")), 0) << peer.Output();
  const std::vector<StoredMessage> tossed = peer.Messages("FOLK");
  ASSERT_EQ(tossed.size(), cases.size()) << log << peer.Output();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Expected& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tossed[i].from, c.from);
    EXPECT_EQ(tossed[i].subject, c.subject);
    EXPECT_EQ(tossed[i].Kludge("CHRS"), c.beyondAscii ? chrs : "");
    const std::vector<std::string> text = tossed[i].TextLines();
    EXPECT_TRUE(HoldsLines(text, c.lines)) << Joined(text);
    if (*c.absent != '\0') {
      EXPECT_FALSE(Contains(Joined(text), c.absent)) << Joined(text);
    }
  }
}

TEST(ImportCharsetsRoad, MimeArticlesArriveDecodedInCodePage437) {
  if (!CrashMailPeer::Available() || !HaveTool("python3"))
    GTEST_SKIP() << "crashmail or python3 is not installed";
  // CP437: ö 0x94, ü 0x81, ß 0xE1, å 0x86, ä 0x84, Ü 0x9A; "—" and "€" transliterated.
  ExpectArticles(
      {{"qp",
        "J\x94rg M\x81ller",
        "Gr\x81\xE1"
        "e aus K\x94ln - 5 EUR",
        {"Gr\x81\xE1"
         "e aus K\x94ln - das kostet 5 EUR.",
         "Zweite Zeile."},
        "=C3"},
       {"base64",
        "Asa Berg",
        "\x9A"
        "ber K\x84se",
        {"Sm\x94rg\x86sbord f\x94r alla."},
        "U232"},
       {"alternative",
        "Fritz",
        "Alternative",
        {"Plain wins: F\x81\xE1"
         "e."},
        "HTML loses"},
       {"mixed",
        "Eva",
        "Report",
        {"See the report.", "[attachment report.pdf, application/pdf, 120 KB, not forwarded]"},
        "JVBER",
        false}},
      {"Archiver: "}, "CP437 2");
}

TEST(ImportCharsetsRoad, WithTheUtf8SettingTheTextStaysUtf8) {
  if (!CrashMailPeer::Available() || !HaveTool("python3"))
    GTEST_SKIP() << "crashmail or python3 is not installed";
  ExpectArticles({{"qp",
                   "J\xC3\xB6rg M\xC3\xBCller",
                   "Gr\xC3\xBC\xC3\x9F"
                   "e aus K\xC3\xB6ln \xE2\x80\x94 5 \xE2\x82\xAC",
                   {"Gr\xC3\xBC\xC3\x9F"
                    "e aus K\xC3\xB6ln \xE2\x80\x94 das kostet 5 \xE2\x82\xAC."},
                   ""},
                  {"base64",
                   "Asa Berg",
                   "\xC3\x9C"
                   "ber K\xC3\xA4se",
                   {"Sm\xC3\xB6rg\xC3\xA5sbord f\xC3\xB6r alla."},
                   ""}},
                 {"Archiver: ", "FidoCharset: UTF-8"}, "UTF-8 4");
}

// A mail made by Python's email package becomes netmail that CrashMail II routes on to the
// recipient's node, where it arrives with its decoded sender and text and the CHRS line.
TEST(ImportCharsetsRoad, MimeMailArrivesAsNetmailInCodePage437) {
  if (!CrashMailPeer::Available() || !HaveTool("python3"))
    GTEST_SKIP() << "crashmail or python3 is not installed";
  GatewayTree tree;
  // Local, so that the gateway node's mail processor sends it on.
  PrepareImport(tree, {"FlagsNetmail: Pvt Lcl"});
  tree.WriteFile("VORKEL/VORKEL.ADR", NetworkRecord("bjorn", "Bjorn Berg", 2, 250, 7, 0, 'H'));
  const std::vector<std::string> mail = PythonArticles(tree.DriveC(), {"mail"});
  ASSERT_EQ(mail.size(), 1u) << "python3 could not make the mail";
  tree.WriteFile("SPOOL/MAIL0001.MAI", mail[0]);
  const RunResult run = tree.Run(ImportWords("EMAIL"));
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  ASSERT_EQ(tree.List("FIDO/NETMAIL"), std::vector<std::string>{"1.MSG"})
      << tree.ReadFile("VORKEL/ERROR.LOG");

  CrashMailPeer gate(tree.Path("GATE-PEER/"), "2:250/1", {},
                     {"ROUTE \"*:*/*.*\" \"2:250/7\" 2:250/1"});
  ASSERT_EQ(gate.ScanNetmail({tree.Path("FIDO/NETMAIL/1.MSG")}), 0) << gate.Output();
  CrashMailPeer node7(tree.Path("NODE7-PEER/"), "2:250/7", {});
  for (const std::string& packet : gate.OutboundPackets())
    ASSERT_EQ(node7.Toss(packet), 0) << node7.Output();
  const std::vector<StoredMessage> delivered = node7.Messages("NETMAIL");
  ASSERT_EQ(delivered.size(), 1u) << gate.Output() << node7.Output();
  EXPECT_EQ(delivered[0].from, "J\x94rg M\x81ller");
  EXPECT_EQ(delivered[0].to, "Bjorn Berg");
  EXPECT_EQ(delivered[0].subject,
            "Gr\x81\xE1"
            "e");
  EXPECT_EQ(delivered[0].Kludge("CHRS"), "CP437 2");
  const std::vector<std::string> text = delivered[0].TextLines();
  EXPECT_TRUE(HoldsLines(text, {"Hallo Bj\x94rn, sch\x94ne Gr\x81\xE1"
                                "e!"}))
      << Joined(text);
}

}  // namespace
}  // namespace vorkel::e2e
