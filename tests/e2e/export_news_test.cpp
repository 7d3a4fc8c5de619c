// The echomail road end to end: postings written by CrashMail II's crashwrite and tossed by
// crashmail, bundled by the real archivers, exported by the built vorkel, and fed to INN.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/gateway_tree.h"
#include "e2e/import_road.h"
#include "e2e/private_inn.h"

namespace vorkel::e2e {
namespace {

// One posting as a FidoNet user writes it.
struct Posting {
  // Left empty, it makes Write pass no AREA word to crashwrite. The tests fill this struct by
  // position, so the order of the fields matters.
  std::string area;
  std::string from = "Ann Lee";
  std::string subject = "Hello";
  std::string text = "Hello Usenet.\n";
  std::string to = "All";
  // crashwrite makes the MSGID from the clock: postings of one second would share it.
  bool msgId = false;
};

// Carries postings along the whole road. Write makes a packet of one posting, Tossed sends
// postings through a CrashMail hub and returns the packets it left, Bundle archives packets into
// FIDO/OUT, Export runs the gateway, and Stored feeds the resulting batch to INN and reads the
// articles back. A test may skip the hub and bundle what Write returns.
class ExportNews : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!CrashMailPeer::Available() || !HaveTool("crashwrite") || !PrivateInn::Available())
      GTEST_SKIP() << "CrashMail II or INN is not installed: scripts/install-deps.sh";
    tree.WriteConfig();
    // TWICE has two rows and so goes to both newsgroups, CLOSED is listed but not outbound, and
    // the tag UNLISTED of the first test is left out on purpose of this table.
    tree.WriteFile("VORKEL/NEWSGRPS.TBL",
                   "NET'S TAG-NAME, INTERNET NEWSGROUPS, OUTBOUND\r\n"
                   "GATE.TEST, alt.test, YES\r\n"
                   "TWICE, alt.test, YES\r\n"
                   "CLOSED, alt.closed, NO\r\n"
                   "TWICE, de.test, YES\r\n");
    // The name is in lower case here while the posting comes from "Spam King", so the match must
    // ignore case.
    tree.WriteFile("VORKEL/BLOCKING.LST", "NAMES AND/OR ADDRESSES\r\nspam king\r\n");
    tree.MakeDir("WORK/");
  }

  // A packet of one posting from 2:250/1, as crashwrite writes it; its host path.
  std::string Write(const Posting& posting, const std::vector<std::string>& extra = {}) {
    // A directory per call keeps the packets apart: the search at the end takes the first .pkt it
    // meets.
    const std::string dir = tree.Path("WORK/" + std::to_string(++written_) + "/");
    std::filesystem::create_directories(dir);
    WriteHostFile(dir + "text.txt", posting.text);
    std::vector<std::string> words = {"crashwrite", "DIR", dir, "FROMNAME", posting.from,
                                      "FROMADDR", "2:250/1", "TONAME", posting.to,
                                      "TOADDR", "2:250/99", "SUBJECT", posting.subject,
                                      "ORIGIN", "Hub BBS", "TEXT", dir + "text.txt"};
    if (!posting.area.empty()) words.insert(words.end(), {"AREA", posting.area});
    if (!posting.msgId) words.push_back("NOMSGID");
    // The extra words go last; the password test uses them to add PASSWORD and its value.
    words.insert(words.end(), extra.begin(), extra.end());
    EXPECT_EQ(RunTool(words, dir), 0);
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().extension() == ".pkt") return entry.path().string();
    ADD_FAILURE() << "crashwrite wrote no packet";
    return "";
  }

  // The postings tossed by a CrashMail hub at 2:250/1 that feeds the gateway 2:250/99: the
  // packets it left for the gateway (its SEEN-BY, PATH and packet header).
  std::vector<std::string> Tossed(const std::vector<Posting>& postings) {
    // The hub carries the closed and the unlisted area as well, so that it is the gateway, not the
    // hub, that turns those postings away.
    CrashMailPeer hub(tree.Path("HUB/"), "2:250/1", {"GATE.TEST", "TWICE", "CLOSED", "UNLISTED"});
    std::vector<std::string> written;
    for (const Posting& posting : postings) written.push_back(Write(posting));
    EXPECT_EQ(hub.TossPostings(written), 0) << hub.Output();
    const std::vector<std::string> packets = hub.OutboundPackets();
    EXPECT_FALSE(packets.empty()) << hub.Output();
    return packets;
  }

  // Packs packets into the bundle rel of FIDO/OUT with a real archiver.
  void Bundle(const std::vector<std::string>& packets, const std::string& rel,
              const std::string& archiver = "zip") {
    const std::string bundle = tree.Path("FIDO/OUT/" + rel);
    std::vector<std::string> words;
    // The archiver must be one of these four names: with another one no command is put in front of
    // the packet names.
    if (archiver == "zip") words = {"zip", "-j", "-q", bundle};
    if (archiver == "arj") words = {"arj", "a", "-e", "-y", bundle};
    if (archiver == "lha") words = {"lha", "aqi", bundle};
    if (archiver == "arc") words = {"arc", "a", bundle};
    // Named after the bundle, so the calls of one test need different bundle names: copy_file
    // throws when the packet is already there.
    const std::string dir = tree.Path("WORK/pack-" + rel + "/");
    std::filesystem::create_directories(dir);
    for (const std::string& packet : packets) {
      // The bare name is passed and the archiver runs in dir, so the bundle holds the packet
      // without a host path.
      const std::string name = std::filesystem::path(packet).filename().string();
      std::filesystem::copy_file(packet, dir + name);
      words.push_back(name);
    }
    // A failed ASSERT here leaves Bundle but not the test that called it, which goes on to its own
    // checks.
    ASSERT_EQ(RunTool(words, dir), 0) << archiver;
    // arj and lha add their own extension.
    for (const char* ext : {".arj", ".lzh"})
      if (std::filesystem::exists(bundle + ext)) std::filesystem::rename(bundle + ext, bundle);
    ASSERT_TRUE(std::filesystem::exists(bundle)) << archiver;
  }

  RunResult Export() { return tree.Run({"C:\\VORKEL\\", "FIDO"}); }

  // Starts INN with the gateway's newsgroups and feeds it the batch rel; the stored articles
  // of group.
  std::vector<StoredArticle> Stored(PrivateInn& inn, const std::string& rel,
                                    const std::string& group) {
    // The groups are made before the server is started, and before the batch that posts to them is
    // fed.
    for (const char* name : {"alt.test", "de.test"}) EXPECT_TRUE(inn.CreateGroup(name));
    if (!inn.Running()) {
      EXPECT_TRUE(inn.Start()) << inn.Problem();
    }
    EXPECT_EQ(inn.FeedBatch(tree.Path(rel)), 0) << inn.FeedOutput();
    // An article INN refuses fails the test here, even when the caller looks at another group or
    // expects fewer articles.
    EXPECT_TRUE(inn.Rejected().empty()) << inn.FeedOutput();
    return inn.Articles(group);
  }

  std::string Log() const { return tree.ReadFile("VORKEL/ERROR.LOG"); }

  GatewayTree tree;
  int written_ = 0;
};

TEST_F(ExportNews, EveryArticleOfATossedBundleIsAcceptedByInn) {
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "Line " + std::to_string(i) + " of a long text.\n";
  longText += std::string(160, 'x') + "\n";
  // Four of the eight are to go out: First, Both groups, Everywhere and Long. The others meet one
  // obstacle each: a closed area, an unlisted area, a blocked sender and a local distribution.
  const std::vector<Posting> postings = {
      {"GATE.TEST", "Ann Lee", "First", "Hello Usenet.\nSecond line.\n", "All", true},
      {"TWICE", "Bob Smith", "Both groups", "For two newsgroups.\n"},
      {"CLOSED", "Ann Lee", "Closed", "Not exported.\n"},
      {"UNLISTED", "Ann Lee", "Unlisted", "Not in the table.\n"},
      {"GATE.TEST", "Spam King", "Buy", "Blocked.\n"},
      {"GATE.TEST", "Ann Lee", "Local", "Dist: local\nStays here.\n"},
      {"GATE.TEST", "Ann Lee", "Everywhere", "Dist: all\nGoes out.\n"},
      {"GATE.TEST", "Carl Long", "Long", longText},
  };
  Bundle(Tossed(postings), "00FA0063.MO0");
  const RunResult run = Export();
  EXPECT_EQ(run.exitStatus, 0) << run.output;
  const std::string log = Log();
  EXPECT_TRUE(Contains(log, "`CLOSED' Not in Newsgroup export list")) << log;
  EXPECT_TRUE(Contains(log, "`UNLISTED' Not in Newsgroup export list")) << log;
  EXPECT_TRUE(Contains(log, "Spam King's Message not forwarded!")) << log;
  EXPECT_TRUE(Contains(log, "Message for local network only!")) << log;
  // 8 in = 4 forwarded + 4 set aside: CLOSED and UNLISTED are the 2 RTE, the blocked sender is the
  // 1 TWT, and "Dist: local" is the 1 local.
  EXPECT_TRUE(Contains(log, "Run summary: 8 messages in, 4 forwarded, 4 set aside (2 RTE, 1 TWT, "
                            "1 local); out: 0001.DAT\r\n"))
      << log;
  EXPECT_EQ(tree.ReadFile("SPOOL/0001.XQT"), "U news gate\nZ\nF D.gate0001\nI D.gate0001\nC rnews \n");
  EXPECT_EQ(tree.ReadFile("SPOOL/0001.CMD"),
            "S 0001.DAT D.gate0001 news - 0001.DAT 0666\n"
            "S 0001.XQT X.gate0001 news - 0001.XQT 0666\n");
  // The packet held problems other than local ones: set aside under the last one's extension.
  const std::vector<std::string> scratch = tree.List("VORKEL/SCRATCH/");
  ASSERT_EQ(scratch.size(), 1u);
  EXPECT_TRUE(scratch[0].ends_with(".TWT") || scratch[0].ends_with(".RTE")) << scratch[0];

  PrivateInn inn;
  // Stored feeds the batch once; de.test is then read from the same server without a second feed.
  const std::vector<StoredArticle> test = Stored(inn, "SPOOL/0001.DAT", "alt.test");
  const std::vector<StoredArticle> de = inn.Articles("de.test");
  // The posting to two newsgroups is one article seen in both, so alt.test holds 4 and de.test 1,
  // and the Message-ID is the same in each.
  ASSERT_EQ(test.size(), 4u);
  EXPECT_EQ(test[0].Header("Subject"), "First");
  EXPECT_EQ(test[0].Header("From"), "Ann Lee <ann_lee@gate.example.org>");
  EXPECT_EQ(test[0].Header("Organization"), "Hub BBS (2:250/1.0)");
  EXPECT_EQ(test[0].body, "Hello Usenet.\nSecond line.\n--- Vorkel 2.6\n");
  EXPECT_EQ(test[1].Header("Newsgroups"), "alt.test,de.test");
  ASSERT_EQ(de.size(), 1u);
  EXPECT_EQ(de[0].Header("Message-ID"), test[1].Header("Message-ID"));
  // The articles stand in the order of the postings with the refused ones left out: First, Both
  // groups, Everywhere, Long.
  EXPECT_EQ(test[2].Header("Subject"), "Everywhere");
  // The "Dist: all" line steers the gateway and is taken out of the text that goes to Usenet.
  EXPECT_EQ(test[2].body, "Goes out.\n--- Vorkel 2.6\n");
  // The line of 160 characters must arrive unbroken.
  EXPECT_TRUE(Contains(test[3].body, std::string(160, 'x') + "\n")) << test[3].body;
  EXPECT_TRUE(Contains(test[3].body, "Line 39 of a long text.\n"));
}

// A FidoNet message in code page 437 reaches a UTF-8 newsreader with its umlauts: the
// article INN stores is read by Python's email package with its charset and decoded header.
TEST_F(ExportNews, WithTheUtf8SettingUmlautsReachTheNewsreader) {
  if (!HaveTool("python3")) GTEST_SKIP() << "python3 is not installed";
  tree.WriteConfig({"MIME Charset: UTF-8"});
  // The literals are split after \xe1 because a hex escape takes in the hex digits that follow it:
  // the "e" of the next letter would become part of the character.
  Bundle(Tossed({{"GATE.TEST", "J\x94rg M\x81ller",
                  "Gr\x81\xe1"
                  "e aus K\x94ln",
                  "Sch\x94ne Gr\x81\xe1"
                  "e \xc4 5 \x9c.\n"}}),
         "00FA0063.MO0");
  const RunResult run = Export();
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  PrivateInn inn;
  const std::vector<StoredArticle> stored = Stored(inn, "SPOOL/0001.DAT", "alt.test");
  ASSERT_EQ(stored.size(), 1u) << Log();
  const std::string file = tree.Path("WORK/stored.txt");
  // The empty line between header and body is what lets the email package tell them apart.
  ASSERT_TRUE(WriteHostFile(file, stored[0].header + "\n" + stored[0].body));
  const std::string shown = tree.Path("WORK/shown.txt");
  ASSERT_EQ(RunTool({"python3", std::string(VORKEL_SOURCE_DIR) + "/tests/data/mime/read_article.py",
                     file},
                    tree.Path("WORK/"), shown),
            0)
      << ReadHostFile(shown);
  // The name keeps its umlauts, while the address made from it has plain letters: jorg_muller. The
  // box line and the pound sign of code page 437 become the UTF-8 bytes E2 94 80 and C2 A3.
  EXPECT_EQ(ReadHostFile(shown),
            "From: J\xC3\xB6rg M\xC3\xBCller <jorg_muller@gate.example.org>\n"
            "Subject: Gr\xC3\xBC\xC3\x9F"
            "e aus K\xC3\xB6ln\n"
            "Organization: Hub BBS (2:250/1.0)\n"
            "Charset: utf-8\n"
            "Sch\xC3\xB6ne Gr\xC3\xBC\xC3\x9F"
            "e \xE2\x94\x80 5 \xC2\xA3.\n--- Vorkel 2.6\n");
}

// A FidoNet thread of three messages reaches Usenet as a thread: each reply's References
// names the Message-ID of the article the gateway made of the message it answers.
TEST_F(ExportNews, AFidoNetThreadIsThreadedByItsReferences) {
  // The texts bring their own MSGID lines. Since msgId stays false, crashwrite is told NOMSGID and
  // adds no second one that the replies would not know.
  Bundle(Tossed({{"GATE.TEST", "Ann Lee", "Thread", "\x01MSGID: 2:250/1 0000a001\nFirst.\n"},
                 {"GATE.TEST", "Bob Smith", "Re: Thread",
                  "\x01MSGID: 2:250/1 0000a002\n\x01REPLY: 2:250/1 0000a001\nSecond.\n"},
                 {"GATE.TEST", "Ann Lee", "Re: Thread",
                  "\x01MSGID: 2:250/1 0000a003\n\x01REPLY: 2:250/1 0000a002\nThird.\n"}}),
         "00FA0063.MO0");
  const RunResult run = Export();
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  PrivateInn inn;
  const std::vector<StoredArticle> stored = Stored(inn, "SPOOL/0001.DAT", "alt.test");
  ASSERT_EQ(stored.size(), 3u) << Log();
  EXPECT_EQ(stored[0].Header("References"), "");
  for (std::size_t i = 1; i < stored.size(); ++i) {
    SCOPED_TRACE(i);
    // Checked first, because two missing headers would both read as empty and the comparison after
    // it would pass.
    EXPECT_FALSE(stored[i - 1].Header("Message-ID").empty());
    EXPECT_EQ(stored[i].Header("References"), stored[i - 1].Header("Message-ID"));
  }
}

// A Usenet article crosses into FidoNet, CrashMail II files it, and a FidoNet reply to it
// comes back: INN holds the reply's References as the article's own Message-ID, case and all.
TEST_F(ExportNews, AFidoNetReplyToAUsenetArticleNamesItsMessageId) {
  // The Message-ID mixes upper and lower case, so a change of case anywhere on the way to FidoNet
  // and back shows up at the end.
  const std::string article =
      Article({"Path: site.example.org!not-for-mail", "From: Bob Brown <bob@site.example.org>",
               "Newsgroups: alt.test", "Subject: Tunes", "Date: Mon, 12 Sep 94 10:20:30 GMT",
               "Message-ID: <Tunes.7@Site.Example.ORG>"},
              {"Any tunes for beginners?"});
  tree.WriteConfig({"Archiver: "});
  tree.WriteFile("SPOOL/BATCH/BATCH01.D", NewsBatch({article}));
  const RunResult imported = tree.Run(ImportWords());
  ASSERT_EQ(imported.exitStatus, 0) << imported.output;
  CrashMailPeer hub(tree.Path("HUB/"), "2:250/1", {"GATE.TEST"});
  ASSERT_EQ(hub.Toss(tree.Path("FIDO/IN/VRK00001.PKT")), 0) << hub.Output();
  const std::vector<StoredMessage> filed = hub.Messages("GATE.TEST");
  ASSERT_EQ(filed.size(), 1u) << hub.Output();
  // The reader answers the message as the hub filed it.
  const std::string text = "\x01REPLY: " + filed[0].Kludge("MSGID") + "\nTry the Kesh jig.\n";
  // msgId is true so that the reply has a MSGID of its own beside the REPLY line in its text.
  const Posting reply{"GATE.TEST", "Ann Lee", "Re: Tunes", text, "Bob Brown", true};
  ASSERT_EQ(hub.TossPostings({Write(reply)}), 0) << hub.Output();
  Bundle(hub.OutboundPackets(), "00FA0063.MO0");
  // The import needed its own Archiver setting; the export runs with the configuration SetUp
  // wrote.
  tree.WriteConfig();
  const RunResult run = Export();
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  tree.WriteFile("WORK/usenet.DAT", NewsBatch({article}));
  PrivateInn inn;
  // The original article is fed before the reply, so it is stored[0] and the reply stored[1]
  // below.
  ASSERT_EQ(Stored(inn, "WORK/usenet.DAT", "alt.test").size(), 1u) << inn.FeedOutput();
  EXPECT_EQ(inn.FeedBatch(tree.Path("SPOOL/0001.DAT")), 0) << inn.FeedOutput();
  const std::vector<StoredArticle> stored = inn.Articles("alt.test");
  ASSERT_EQ(stored.size(), 2u) << Log() << inn.FeedOutput();
  EXPECT_EQ(stored[1].Header("Subject"), "Re: Tunes");
  EXPECT_EQ(stored[1].Header("References"), stored[0].Header("Message-ID"));
  // Compared with the literal as well: the check above would also pass if both headers had been
  // changed in the same way.
  EXPECT_EQ(stored[0].Header("Message-ID"), "<Tunes.7@Site.Example.ORG>");
}

TEST_F(ExportNews, BundlesOfEveryArchiverAreOpenedAndTheSameBundleIsSentOnce) {
  const std::vector<std::string> archivers = {"zip", "arj", "lha", "arc"};
  for (std::size_t i = 0; i < archivers.size(); ++i) {
    // GTEST_SKIP returns from the test, so one missing archiver skips it as a whole, not just that
    // bundle.
    if (!HaveTool(archivers[i])) GTEST_SKIP() << archivers[i] << " is not installed";
    Bundle({Write({"GATE.TEST", "Ann Lee", "By " + archivers[i], "Packed.\n"})},
           "00FA006" + std::to_string(i) + ".MO0", archivers[i]);
  }
  // The copy is taken before the export, which removes the bundles it has dealt with from
  // FIDO/OUT.
  std::filesystem::copy_file(tree.Path("FIDO/OUT/00FA0060.MO0"), tree.Path("WORK/again.MO0"));
  EXPECT_EQ(Export().exitStatus, 0);
  PrivateInn inn;
  const std::vector<StoredArticle> stored = Stored(inn, "SPOOL/0001.DAT", "alt.test");
  ASSERT_EQ(stored.size(), archivers.size()) << Log() << inn.FeedOutput();
  // Packets of one name are read in the order of the names they are kept under.
  std::vector<std::string> subjects;
  for (const StoredArticle& article : stored) subjects.push_back(article.Header("Subject"));
  std::sort(subjects.begin(), subjects.end());
  EXPECT_EQ(subjects, (std::vector<std::string>{"By arc", "By arj", "By lha", "By zip"}));

  // The mailer brings the first bundle again: nothing goes out twice.
  std::filesystem::copy_file(tree.Path("WORK/again.MO0"), tree.Path("FIDO/OUT/00FA0070.MO0"));
  // The bundle comes back under a new name, 00FA0070, so the duplicate has to be known by its
  // messages and not by the name of the file.
  EXPECT_EQ(Export().exitStatus, 0);
  EXPECT_TRUE(Contains(Log(), "Contains a duplicate message")) << Log();
  EXPECT_TRUE(Contains(Log(), "No Echo messages were found for forwarding"));
  EXPECT_FALSE(tree.Exists("SPOOL/0002.DAT"));
}

TEST_F(ExportNews, APacketWithoutTheRightPasswordIsNotExported) {
  tree.WriteConfig({"PassWord: SECRET"});
  const struct {
    const char* name;
    std::vector<std::string> password;
  } kCases[] = {{"wrong", {"PASSWORD", "OTHER"}}, {"missing", {}}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string packet = Write({"GATE.TEST", "Ann Lee", c.name, "Text.\n"}, c.password);
    // The missing password goes into 00FA0001 and the wrong one into 00FA0002; the right one
    // follows as 00FA0003.
    Bundle({packet}, std::string("00FA00") + (c.password.empty() ? "01" : "02") + ".MO0");
  }
  Bundle({Write({"GATE.TEST", "Ann Lee", "right", "Text.\n"}, {"PASSWORD", "SECRET"})},
         "00FA0003.MO0");
  EXPECT_EQ(Export().exitStatus, 0);
  // The log shows one star per character: OTHER gives 5, SECRET gives 6, and a packet without a
  // password gives none.
  EXPECT_TRUE(Contains(Log(), "< Packet password `*****' does not match `******'! >")) << Log();
  EXPECT_TRUE(Contains(Log(), "< Packet password `' does not match `******'! >")) << Log();
  std::size_t secured = 0;
  // ends_with yields a bool, which adds 1 for a packet set aside as .SEC and 0 for another file.
  for (const std::string& name : tree.List("VORKEL/SCRATCH/")) secured += name.ends_with(".SEC");
  EXPECT_EQ(secured, 2u);
  PrivateInn inn;
  const std::vector<StoredArticle> stored = Stored(inn, "SPOOL/0001.DAT", "alt.test");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].Header("Subject"), "right");
}

TEST_F(ExportNews, HighCharactersArePlainWithStripHighAndKeptWithout) {
  if (!HaveTool("compress")) GTEST_SKIP() << "compress is not installed";
  // Code page 437: a box corner and line, then u, o and a with diaeresis and sharp s.
  const std::string text = "\xda\xc4\xc4 Gr\x81\xe1" "e, \x94 und \x84!\n";
  // The cases are in the order of the runs, YES first, and the last loop relies on it. With
  // StripBits on, the box corner becomes +, the lines become -, the umlauts lose their dots and
  // the sharp s turns into "ss".
  const struct {
    const char* strip;
    const char* body;
  } kCases[] = {
      {"YES", "+-- Grusse, o und a!\n--- Vorkel 2.6\n"},
      {"NO", "\xda\xc4\xc4 Gr\x81\xe1" "e, \x94 und \x84!\n--- Vorkel 2.6\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.strip);
    tree.WriteConfig({std::string("StripBits: ") + c.strip, "Compress batches: YES"});
    // The setting is part of the bundle name, so the two rounds pack in different directories.
    Bundle({Write({"GATE.TEST", "Ann Lee", std::string("Strip ") + c.strip, text})},
           std::string("00FA00") + c.strip + ".MO0");
    EXPECT_EQ(Export().exitStatus, 0);
  }
  // Compressed batches keep their names; rnews opens them.
  const std::string first = tree.ReadFile("SPOOL/0001.DAT");
  ASSERT_GE(first.size(), 2u);
  // 1F 9D is the signature with which the output of compress begins, so the batch was really
  // compressed.
  EXPECT_EQ(first.substr(0, 2), "\x1f\x9d");
  PrivateInn inn;
  // This call starts INN and feeds the first batch; its result is replaced below, once the second
  // batch is in as well.
  std::vector<StoredArticle> stored = Stored(inn, "SPOOL/0001.DAT", "alt.test");
  EXPECT_EQ(inn.FeedBatch(tree.Path("SPOOL/0002.DAT")), 0) << inn.FeedOutput();
  stored = inn.Articles("alt.test");
  ASSERT_EQ(stored.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(stored[i].body, kCases[i].body);
}

}  // namespace
}  // namespace vorkel::e2e
