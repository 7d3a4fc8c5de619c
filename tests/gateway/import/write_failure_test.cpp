// A write that fails in the message phase: the article stays whole in the spool, the run ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "article_fixture.h"
#include "common/support/run_end.h"
#include "common/support/status.h"
#include "gateway/import/left_delivery.h"

namespace vorkel::test {
namespace {

// Makes writes fail part way through a delivery and checks what is left on disk. A test adds two
// articles, lets the simulated disk fill after a chosen number of bytes and expects Process() to
// leave by throwing RunEnded. An article's spool file may be gone only when its message was
// delivered in full; otherwise it must still be there for the next run. The echomail test also
// plays that next run, to show that nothing is lost or sent twice.
class WriteFailureTest : public ArticleTest {
 protected:
  /// Two news articles, or two mail messages of three parts each, with Message-IDs.
  void AddTwo(bool mail) {
    for (int i = 1; i <= 2; ++i) {
      ArticleText text;
      text.Set("Message-ID", "<" + std::to_string(i) + "@example.com>");
      text.Set("Subject", "Tune " + std::to_string(i));
      // Six body lines make three parts only while MaxMsgLines is 2, so a mail test has to set
      // that before it processes the articles.
      if (mail) text.Mail("jane@gate.example.org").Body(BodyLines(6));
      AddArticle(text.Text());
    }
  }
  // Measures the packet still being built in the work directory, not a finished one in FIDO/IN/.
  std::int64_t PacketSize() const {
    return static_cast<std::int64_t>(ReadFile("FIDO/IN/VRKBUILD/PACKET.TMP").size());
  }
};

TEST_F(WriteFailureTest, EchomailThatDoesNotFitLeavesItsArticleAndTheRunEnds) {
  const struct {
    const char* what;
    const char* file;   // the file that fills up
    // For the packet this is relative to the end of the first message; for the journal it is the
    // absolute number of bytes.
    std::int64_t room;  // bytes it takes before the disk is full, after the first article's
    bool firstDelivered;
  } kCases[] = {
      {"the packet fills during the first article", "PACKET.TMP", -10, false},
      {"the packet fills during the second article", "PACKET.TMP", 10, true},
      {"the journal cannot take the first line", "PACKET.JNL", 0, false},
  };
  // The packet's length after the first article: its header and the first packed message.
  AddTwo(false);
  Process();
  const ParsedMessage first = ParsePacket(ReadFile("FIDO/IN/VRK00001.PKT")).messages.at(0);
  // The fixed sizes add up to 96. If the four strings came to 400 bytes, the length would be 496,
  // and the packet cases would run out of room at 486 bytes, inside the first message, and at 506,
  // inside the second.
  const auto firstLength =
      static_cast<std::int64_t>(58 + 14 + 20 + first.to.size() + first.from.size() +
                                first.subject.size() + first.text.size() + 4);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    AddTwo(false);
    // The std::string makes this compare the characters; two char pointers would compare
    // addresses.
    files().FailWrites(c.file, c.room + (c.file == std::string("PACKET.TMP") ? firstLength : 0),
                       61);
    EXPECT_THROW(Process(), support::RunEnded);
    const std::string failed = Path(std::string("FIDO/IN/VRKBUILD/") + c.file);
    EXPECT_EQ(support::Status.StatusMessage, "< " + failed + " Disk full! >");
    EXPECT_EQ(LogTexts().back(), "< " + failed + " Disk full! >");
    // The journal case matters here: the message itself fitted into the packet, but without its
    // journal line the article does not count as delivered and must stay.
    EXPECT_EQ(Exists("UUCP/IN/VRK001.D"), !c.firstDelivered);
    EXPECT_TRUE(Exists("UUCP/IN/VRK002.D")) << "the article that did not fit stays";
    // A remembered Message-ID would make the next run take this undelivered article for a
    // duplicate.
    EXPECT_EQ(shared::Histories.ImportHistory.find("<2@example.com>"), std::string::npos)
        << "not kept as passed";
    // The journal line was written when the first article was complete, so a packet of just that
    // length shows that nothing of the second message is left behind it.
    if (c.firstDelivered) {
      // The packet ends after the first article's message, as its journal line says.
      EXPECT_EQ(ReadFile("FIDO/IN/VRKBUILD/PACKET.JNL"),
                std::to_string(PacketSize()) + " VRK001.D\n");
    } else {
      EXPECT_FALSE(Exists("FIDO/IN/VRKBUILD/PACKET.TMP"));
    }
    EXPECT_TRUE(FilesIn("FIDO/IN/").empty()) << "nothing where the mail processor looks";

    // The next run, with room again, delivers each article once.
    files().FailWrites("", 0, 0);
    support::Status.StatusMessage.clear();
    // The left packet has to be finished before the spool is listed. After the second case it
    // holds Tune 1, and only VRK002.D is still waiting to be processed.
    importing::FinishLeftDelivery();
    std::vector<std::string> waiting = FilesIn("UUCP/IN/");
    importing::ProcessArticles(waiting, static_cast<int>(waiting.size()));
    EXPECT_TRUE(FilesIn("UUCP/IN/").empty());
    // Subjects are gathered over all packets, since the two messages may lie in different ones.
    // Comparing the whole sorted list also catches an article delivered twice.
    std::vector<std::string> subjects;
    for (const std::string& packet : FilesIn("FIDO/IN/")) {
      const ParsedPacket parsed = ParsePacket(ReadFile("FIDO/IN/" + packet));
      EXPECT_TRUE(parsed.complete) << packet;
      for (const ParsedMessage& message : parsed.messages) subjects.push_back(message.subject);
    }
    std::sort(subjects.begin(), subjects.end());
    EXPECT_EQ(subjects, (std::vector<std::string>{"Tune 1", "Tune 2"}));
  }
}

TEST_F(WriteFailureTest, NetmailWhosePartFailsLeavesNoPartOfIt) {
  support::Cfg.MaxMsgLines = 2;  // three parts per message
  AddNetworkUser("jane", "Jane Doe", 2, 250, 7, 0, 'H');
  const struct {
    const char* what;
    // The room is used up by the parts' files together: 900 bytes last through two parts and run
    // out in the third, and 2200 last through the whole first message.
    std::int64_t room;
    int filesLeft;  // netmail files of the first message
  } kCases[] = {{"the first part of the first message", 100, 0},
                {"the third part of the first message", 900, 0},
                {"the second message", 2200, 3}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    support::Cfg.MaxMsgLines = 2;
    AddNetworkUser("jane", "Jane Doe", 2, 250, 7, 0, 'H');
    AddTwo(true);
    files().FailWrites(".TMP", c.room, 61);
    EXPECT_THROW(Process(), support::RunEnded);
    EXPECT_TRUE(support::Status.StatusMessage.ends_with(" Disk full! >"))
        << support::Status.StatusMessage;
    EXPECT_TRUE(support::Status.StatusMessage.starts_with("< " + Path("NETMAIL/")));
    const std::vector<std::string> left = FilesIn("NETMAIL/");
    EXPECT_EQ(static_cast<int>(left.size()), c.filesLeft);
    // A file still named .TMP would be a part that was never completed.
    for (const std::string& name : left) EXPECT_TRUE(name.ends_with(".MSG")) << name;
    // The parts stand or fall together: either three files are left and the article is gone, or
    // there are none and the article is still in the spool.
    EXPECT_EQ(Exists("UUCP/IN/VRK001.D"), c.filesLeft == 0);
    EXPECT_TRUE(Exists("UUCP/IN/VRK002.D"));
  }
}

// Only the start of the message is compared, so the test does not depend on the reason given after
// the path.
TEST_F(WriteFailureTest, AFileWhereTheWorkDirectoryGoesEndsTheRunNamingIt) {
  WriteFile("FIDO/IN/VRKBUILD", "not a directory");
  AddTwo(false);
  EXPECT_THROW(Process(), support::RunEnded);
  EXPECT_TRUE(support::Status.StatusMessage.starts_with("< " + Path("FIDO/IN/VRKBUILD")))
      << support::Status.StatusMessage;
  EXPECT_TRUE(Exists("UUCP/IN/VRK001.D"));
  EXPECT_TRUE(Exists("UUCP/IN/VRK002.D"));
}

}  // namespace
}  // namespace vorkel::test
