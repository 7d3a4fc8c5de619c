// The checks of each packed message and the articles they lead to in the run's news batch.
#include "gateway/export/packet_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/lists/blocking_list.h"
#include "common/lists/newsgroup_table.h"
#include "common/support/kept_files.h"
#include "common/support/run_end.h"
#include "gateway/export/export_state.h"
#include "gateway/export/news_job.h"
#include "gateway/export/news_journal.h"
#include "gateway/export/packet_intake.h"
#include "gateway/shared/duplicate_history.h"
#include "intake_fixture.h"
#include "platform/dos_status.h"

namespace vorkel::test {
namespace {

// The articles of a "#! rnews" batch, each as its counted bytes say.
std::vector<std::string> BatchArticles(const std::string& batch) {
  std::vector<std::string> articles;
  std::size_t at = 0;
  // The walk goes from count to count and does not search for the next "#! rnews" text, so a count
  // that is off by one byte lands beside the next line and fails the check below.
  while (at < batch.size()) {
    const std::size_t lineEnd = batch.find('\n', at);
    const std::string line = batch.substr(at, lineEnd - at);
    if (!line.starts_with("#! rnews ")) {
      ADD_FAILURE() << "no rnews line at " << at << ": " << line;
      // ADD_FAILURE only records the failure and lets the function go on. Without a count there is
      // no telling where the next article begins, so the walk ends here and returns what it has.
      break;
    }
    // The prefix "#! rnews " is nine characters long, so the count starts at index 9: "#! rnews
    // 412" gives 412.
    const std::size_t count = std::stoul(line.substr(9));
    articles.push_back(batch.substr(lineEnd + 1, count));
    at = lineEnd + 1 + count;
  }
  return articles;
}

// Packets go into GATE/SCRATCH, ReadPackets turns them into entries of the news batch in UUCP/OUT,
// and FinishNewsJob completes the job around that batch. A test then looks at three results: the
// articles, the log, and the name under which the packet was left, if it was left at all.
class PacketStepTest : public IntakeTest {
 protected:
  // The lists are written before Load reads them. A change to one of these files later in a test
  // has no effect until Load runs again.
  void SetUp() override {
    IntakeTest::SetUp();
    // TWICE has two rows that are not next to each other, so an article from it must collect both
    // groups. CLOSED is listed but has NO in the outbound column, and must end like an area that
    // is missing from the table.
    WriteFile("GATE/NEWSGRPS.TBL",
              "NET'S TAG-NAME, INTERNET NEWSGROUPS, OUTBOUND\r\n"
              "TEST.ECHO, alt.test, YES\r\n"
              "TWICE, alt.one, YES\r\n"
              "CLOSED, alt.closed, NO\r\n"
              "TWICE, de.two, YES\r\n");
    // The entry is in lower case while the blocked message comes from "Spam King", so the
    // comparison has to ignore case.
    WriteFile("GATE/BLOCKING.LST", "NAMES AND/OR ADDRESSES\r\nspam king\r\n");
    Load();
  }

  void Configure() override {
    IntakeTest::Configure();
    support::Settings& cfg = support::Cfg;
    cfg.AddressListFile = Path("GATE/VORKEL.ADR");
    cfg.InternetListFile = Path("GATE/VORKEL.LST");
    cfg.GateNode = "2:250/1";
  }

  // What a run loads before its packets.
  void Load() {
    // Kept apart from SetUp because NextRun needs the same loading again once the program state
    // has been reset.
    lists::LoadNewsgroupTable(Path("GATE/NEWSGRPS.TBL"));
    lists::LoadBlockingList(Path("GATE/BLOCKING.LST"));
    shared::LoadDuplicateHistory();
  }

  // The end of a run and the start of the next on the same tree.
  void NextRun() {
    // The order matters. The history must reach the disk before the reset clears the one in
    // memory, and the settings must be back before Load. Only what was saved to files passes from
    // one run to the next, as with two real runs.
    shared::SaveDuplicateHistory();
    support::CloseKeptFiles();
    run::ResetProgramState();
    Configure();
    Load();
  }

  void WritePacket(const std::string& name, const std::vector<TestMessage>& messages) {
    WriteFile("GATE/SCRATCH/" + name, PacketBytes("", messages));
  }
  // Reads the first job's batch only. A test whose articles go into a later job has to name that
  // file itself, as the last test does with 0002.DAT.
  std::vector<std::string> Articles() { return BatchArticles(ReadFile("UUCP/OUT/0001.DAT")); }

  // One object serves all ReadPackets calls of a test, so two calls count as the same run. The
  // table tests make a new one for each case, so that no case inherits state from the case before.
  exporting::PacketStep step;
};

// The whole entry is compared byte for byte, so an additional header, a changed order or a wrong
// count fails the test.
TEST_F(PacketStepTest, AnArticleHasEveryHeaderLineAndItsTrueByteCount) {
  TestMessage m;
  // The quotes are dropped from the name, and the address is built from what remains: lower case,
  // with underscores between the words, giving john_q_jack_public.
  m.from = "John Q. \"Jack\" Public";
  // The CR has to become a space. Passed on as a line end, it would turn "Control: rmgroup
  // alt.test" into a header line of its own.
  m.subject = "Hello\rControl: rmgroup alt.test";
  // The AREA, MSGID and SEEN-BY lines stay out of the body, the origin text becomes the
  // Organization, and the reader's tear line gives way to the gateway's. Two text lines and that
  // tear line make "Lines: 3". In the Message-ID, the hexadecimal serial 1a2b3c4d appears in
  // decimal as 439041101, padded to eleven digits.
  m.text = "AREA:TEST.ECHO\r\1MSGID: 2:250/7 1a2b3c4d\rHello there\rSecond line\r"
           "--- Reader 1.0\r * Origin: Jack's Place (2:250/7)\rSEEN-BY: 250/1 99\r";
  WritePacket("0001.PKT", {m});
  exporting::ReadPackets(step);
  // Read without FinishNewsJob: the article must be in the batch file as soon as ReadPackets
  // returns.
  const std::string batch = ReadFile("UUCP/OUT/0001.DAT");
  const std::string article =
      "Date: Wed, 23 Dec 26 09:58:00 Loc\n"
      "Path: gate\n"
      "Newsgroups: alt.test\n"
      "Message-ID: <00439041101.2-250-7.vk2-250-99@gate.example.org>\n"
      "Lines: 3\n"
      "Organization: Jack's Place (2:250/7)\n"
      "From: John Q. Jack Public <john_q_jack_public@gate.example.org>\n"
      "Subject: Hello Control: rmgroup alt.test\n"
      "\n"
      "Hello there\nSecond line\n--- Vorkel 2.6\n";
  EXPECT_EQ(batch, "#! rnews " + std::to_string(article.size()) + "\n" + article);
  EXPECT_TRUE(Logged("0001.PKT 1 of 1 Messages to InterNet in: 0001.DAT"));
  EXPECT_TRUE(Names("GATE/SCRATCH/").empty());
}

TEST_F(PacketStepTest, TheChecksDecideEachMessage) {
  const struct {
    const char* area;
    const char* from;
    const char* body;
    const char* newsgroups;  // of the one article; nullptr: none
    const char* logLine;     // nullptr: the summary line
    // Names left in GATE/SCRATCH. A packet is kept as RTE when its area is not exported and as TWT
    // when its sender is blocked, but a message meant for the local network leaves nothing behind.
    std::vector<std::string> scratch;
  } kCases[] = {
      {"TWICE", "Ann Lee", "Text\r", "alt.one,de.two", nullptr, {}},
      {"CLOSED", "Ann Lee", "Text\r", nullptr, "0001.PKT `CLOSED' Not in Newsgroup export list",
       {"0001.RTE"}},
      {"NOWHERE", "Ann Lee", "Text\r", nullptr, "0001.PKT `NOWHERE' Not in Newsgroup export list",
       {"0001.RTE"}},
      {"TEST.ECHO", "Spam King", "Text\r", nullptr, "Spam King's Message not forwarded!",
       {"0001.TWT"}},
      {"TEST.ECHO", "Ann Lee", "Dist: local\rText\r", nullptr, "Message for local network only!",
       {}},
      {"TEST.ECHO", "Ann Lee", "Text\rDIST: Regional\r", nullptr,
       "Message for local network only!", {}},
      {"TEST.ECHO", "Ann Lee", "dist: all\rText\r", "alt.test", nullptr, {}},
      {"TEST.ECHO", "Ann Lee", "Text\rdist: InterNet\r", "alt.test", nullptr, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.area) + " " + c.from + " " + c.body);
    Fresh();
    TestMessage m;
    m.from = c.from;
    m.text = std::string("AREA:") + c.area + "\r" + c.body;
    WritePacket("0001.PKT", {m});
    exporting::PacketStep fresh;
    exporting::ReadPackets(fresh);
    // Finishing comes before the checks because the cases without an article also expect that no
    // batch file remains and that the log says nothing was found.
    exporting::FinishNewsJob();
    if (c.newsgroups) {
      const std::vector<std::string> articles = Articles();
      ASSERT_EQ(articles.size(), 1u);
      // The line breaks on both sides make this a match of the whole header line, so "alt.one"
      // alone would not pass for "alt.one,de.two".
      EXPECT_NE(articles[0].find(std::string("\nNewsgroups: ") + c.newsgroups + "\n"),
                std::string::npos);
      // The text must follow the header's blank line directly and be followed directly by the tear
      // line. A dist line removed from the top or the bottom may not leave an empty line in its
      // place.
      EXPECT_NE(articles[0].find("\n\nText\n--- Vorkel 2.6\n"), std::string::npos)
          << "the dist line goes: " << articles[0];
      EXPECT_TRUE(Logged("0001.PKT 1 of 1 Messages to InterNet in: 0001.DAT"));
    } else {
      EXPECT_FALSE(Exists("UUCP/OUT/0001.DAT"));
      EXPECT_TRUE(Logged(c.logLine));
      EXPECT_TRUE(Logged("No Echo messages were found for forwarding"));
    }
    EXPECT_EQ(Names("GATE/SCRATCH/"), c.scratch);
  }
}

TEST_F(PacketStepTest, DuplicatesAreWrittenOnceAndSetTheirPacketAside) {
  TestMessage m;
  m.text = "AREA:TEST.ECHO\r\1MSGID: 2:250/7 00000001\rText\r";
  // The same identifier twice in one packet: the first copy becomes an article, the second does
  // not, and the packet is kept as DUP although part of it was sent.
  WritePacket("0001.PKT", {m, m});
  exporting::ReadPackets(step);
  EXPECT_EQ(Articles().size(), 1u);
  EXPECT_TRUE(Logged("0001.PKT Contains a duplicate message"));
  EXPECT_EQ(Names("GATE/SCRATCH/"), std::vector<std::string>{"0001.DUP"});
  WritePacket("0002.PKT", {m});  // the same message again, from another packet
  // Nothing was saved or loaded in between, so the message is recognised from the history held in
  // memory.
  exporting::ReadPackets(step);
  EXPECT_EQ(Articles().size(), 1u);
  EXPECT_EQ(Names("GATE/SCRATCH/"), (std::vector<std::string>{"0001.DUP", "0002.DUP"}));
}

TEST_F(PacketStepTest, ANameFromTheListIsTheReplyAndAllHasNone) {
  const struct {
    const char* to;
    const char* inReplyTo;  // nullptr: no such line
  } kCases[] = {
      {"All", nullptr},
      {"ALL", nullptr},
      {"Unknown Person", "In-Reply-To: Unknown Person\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.to);
    Fresh();
    TestMessage m;
    m.to = c.to;
    WritePacket("0001.PKT", {m});
    exporting::PacketStep fresh;
    exporting::ReadPackets(fresh);
    const std::vector<std::string> articles = Articles();
    ASSERT_EQ(articles.size(), 1u);
    // The search is for the bare header name, so for "All" in either spelling the line must be
    // absent whatever value it might carry.
    const std::size_t at = articles[0].find("In-Reply-To:");
    if (c.inReplyTo) {
      EXPECT_NE(articles[0].find(c.inReplyTo), std::string::npos) << articles[0];
    } else {
      EXPECT_EQ(at, std::string::npos) << articles[0];
    }
  }
}

// A packet found broken after some of its messages: those went on, also from the run's last
// packet, whose end would otherwise take them back while the packet goes aside.
TEST_F(PacketStepTest, TheArticlesBeforeABrokenMessageAreSent) {
  std::vector<TestMessage> messages(3);
  for (int i = 0; i < 3; ++i)
    messages[i].text = "AREA:TEST.ECHO\r\1MSGID: 2:250/7 0000000" + std::to_string(i + 1) +
                       "\rMessage number " + std::to_string(i + 1) + "\r";
  const std::string bytes = PacketBytes("", messages);
  // The first two messages are complete and only the third loses its end, so the damage shows up
  // after two articles have already been made.
  WriteFile("GATE/SCRATCH/0001.PKT", bytes.substr(0, bytes.size() - 8));  // cut in the third
  exporting::ReadPackets(step);
  exporting::FinishNewsJob();
  EXPECT_EQ(Names("GATE/SCRATCH/"), std::vector<std::string>{"0001.BAD"});
  // The command file shows that the job was completed with the two good articles and not just left
  // as a batch.
  ASSERT_TRUE(Exists("UUCP/OUT/0001.CMD"));
  const std::vector<std::string> all = BatchArticles(ReadFile("UUCP/OUT/0001.DAT"));
  ASSERT_EQ(all.size(), 2u);
  for (int i = 0; i < 2; ++i)
    EXPECT_NE(all[i].find("Message number " + std::to_string(i + 1)), std::string::npos);
}

TEST_F(PacketStepTest, AFailedWriteLeavesNoArticleOfItsPacketAndTheNextRunWritesThemOnce) {
  std::vector<TestMessage> messages(3);
  for (int i = 0; i < 3; ++i)
    messages[i].text = "AREA:TEST.ECHO\r\1MSGID: 2:250/7 0000000" + std::to_string(i + 1) +
                       "\rMessage number " + std::to_string(i + 1) + "\r";
  WritePacket("0001.PKT", messages);
  // Kept for a byte comparison later, since the next run can only send everything if the failed
  // one did not alter the packet.
  const std::string packet = ReadFile("GATE/SCRATCH/0001.PKT");
  // Room for the first article and half of the second.
  files().FailWrites("0001.DAT", 500, platform::status::kDiskFull);
  EXPECT_THROW(exporting::ReadPackets(step), support::RunEnded);
  // The first article fitted completely and is still taken back. The next run reads the whole
  // packet again, so an article left here could go out twice.
  EXPECT_TRUE(Articles().empty()) << "nothing of the packet is left in the batch";
  EXPECT_EQ(ReadFile("GATE/SCRATCH/0001.PKT"), packet) << "the packet stays whole";
  EXPECT_FALSE(Exists("UUCP/OUT/0001.CMD"));

  // The next run: the disk has room again; the batch of the stopped run is taken up.
  files().FailWrites("0001.DAT", std::int64_t{1} << 40, platform::status::kDiskFull);
  // The history is saved and loaded here. Had the failed run recorded the three identifiers as
  // passed, the next one would treat the messages as duplicates and they would be lost.
  NextRun();
  // Called before ReadPackets, so that the batch left behind is settled before new articles are
  // written.
  exporting::TakeUpLeftNewsBatch();
  exporting::PacketStep next;
  exporting::ReadPackets(next);
  exporting::FinishNewsJob();
  // The stopped run's batch held no whole article: it is gone, and the job is the next one.
  EXPECT_EQ(Names("UUCP/OUT/"), (std::vector<std::string>{"0002.CMD", "0002.DAT", "0002.XQT"}));
  const std::vector<std::string> all = BatchArticles(ReadFile("UUCP/OUT/0002.DAT"));
  ASSERT_EQ(all.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_NE(all[i].find("Message number " + std::to_string(i + 1)), std::string::npos);
  // Once the job is complete, no journal may remain for a later run to take up.
  EXPECT_FALSE(Exists("GATE/VRKNEWS.JNL"));
  EXPECT_TRUE(Names("GATE/SCRATCH/").empty());
}

}  // namespace
}  // namespace vorkel::test
