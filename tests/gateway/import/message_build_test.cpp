// Accepted articles as FidoNet messages: parts, tests of the text, fields, echomail and netmail.
#include "gateway/import/message_build.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "article_fixture.h"
#include "common/fidonet/stored_message.h"
#include "common/lists/address_lists.h"
#include "common/lists/address_records.h"
#include "gateway/import/article_state.h"
#include "gateway/import/message_parts.h"
#include "gateway/import/message_text.h"
#include "gateway/shared/gateway_run.h"

namespace vorkel::test {
namespace {

using importing::kContinuedInNextPart;
using importing::kIncompleteNote;
using importing::kTextContinued;
using Lines = std::vector<std::string>;

const std::string kTear = shared::kTearLine;

/// "2:250/1 " + the byte sum of subject as two hex digits + the time digits.
std::string ExpectedMsgId(const std::string& subject, const std::string& timeDigits) {
  // "Folk songs" adds up to 982, whose low byte is D6, so with the time 102030 the serial is
  // D6102030. An empty subject gives 0, which is raised to 16 and printed as 10.
  unsigned sum = 0;
  // Unsigned bytes keep characters above 127 from lowering the sum where char is signed.
  for (unsigned char c : subject) sum += c;
  if (sum < 16) sum += 16;
  return fmt::format("2:250/1 {:02X}{}", sum & 0xFF, timeDigits);
}

/// A stored article of tests/data/articles/, byte for byte.
std::string StoredArticle(const std::string& name) {
  // Binary mode keeps the line ends as stored, which matters because one article has CR LF and the
  // other LF alone. A file that cannot be opened gives an empty string and no error here.
  std::ifstream in(std::string(VORKEL_SOURCE_DIR) + "/tests/data/articles/" + name,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Contains(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

using MessageBuildTest = ArticleTest;

TEST_F(MessageBuildTest, EchomailTextLineByLine) {
  // The value has to reappear unchanged as the attribute in the message header below.
  support::Cfg.EchoAttributes = 256;
  AddArticle(ArticleText().Set("Newsgroups", "alt.test").Body("Hello.\nSecond line.\n").Text());
  Process();
  const auto messages = Echomail();
  ASSERT_EQ(messages.size(), 1u);
  const ParsedMessage& message = messages[0];
  // The export note shares the tear line in area TEST, whereas the FOLK texts in the other tests
  // expect a bare tear line.
  EXPECT_EQ(TextLines(message.text),
            (Lines{"AREA:TEST", "\x01MSGID: " + ExpectedMsgId("Folk songs", "102030"),
                   "Fm IntrNet:  jsmith@example.com  [alt.test]", "", "Hello.", "Second line.",
                   kTear + importing::kExportNote, " * Origin: Folk Club (2:250/1)",
                   "SEEN-BY: 250/1", "\x01PATH: 250/1"}));
  EXPECT_EQ(message.text.back(), '\r');
  // The date field of a packed message is 20 bytes, 19 characters and a NUL. The NUL is added as a
  // character because a string literal converted to std::string would stop at it.
  EXPECT_EQ(message.date, std::string("12 Sep 94  10:20:30") + '\0');
  EXPECT_EQ(message.to, "All");
  EXPECT_EQ(message.from, "John Smith");
  EXPECT_EQ(message.subject, "Folk songs");
  EXPECT_EQ(message.header.messageType, 2);
  EXPECT_EQ(message.header.origNet, 250);
  EXPECT_EQ(message.header.origNode, 1);
  EXPECT_EQ(message.header.destNet, 250);
  EXPECT_EQ(message.header.destNode, 0);
  EXPECT_EQ(message.header.attribute, 256);
  EXPECT_EQ(message.header.cost, 0);
  EXPECT_TRUE(ParsePacket(ReadFile("FIDO/IN/VRK00001.PKT")).complete);
  EXPECT_EQ(LogTexts(), Lines{"VRK001.D Forwarded to: TEST"});
  EXPECT_FALSE(Exists("UUCP/IN/VRK001.D"));
}

// The two files cover both line-end styles and both routes in one run: the newsgroup article
// becomes echomail in FOLK, the mail file netmail to Jane's node.
TEST_F(MessageBuildTest, ArticlesAsTheyArrive) {
  // Without this entry the mail would have no node to go to and would be addressed to the gate.
  AddNetworkUser("jane", "Jane Doe", 2, 250, 7, 0, 'H');
  AddArticleBytes(StoredArticle("folk-news.d"));  // CR LF, a news server's headers, a folded line
  AddArticleBytes(StoredArticle("mail-lf.d"));    // a mail file as received: LF alone
  Process();
  EXPECT_EQ(LogTexts(), (Lines{"VRK001.D Forwarded to: FOLK", "VRK002.D Forwarded to: 2:250/7"}));

  const auto messages = Echomail();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].from, "Mary O'Neill");
  EXPECT_EQ(messages[0].subject, "Session tunes for beginners");
  EXPECT_EQ(messages[0].date, std::string("22 Dec 26  21:14:07") + '\0');
  EXPECT_EQ(
      TextLines(messages[0].text),
      (Lines{
          // The MSGID carries the Message-ID as it was written; its serial hashes it in lower case.
          "AREA:FOLK",
          "\x01MSGID: " +
              fidonet::HashMsgId("<Tunes.1234@Folk.Example.ORG>", "tunes.1234@folk.example.org"),
          // It answers the last of its references, which stands on a folded line.
          "\x01REPLY: " + fidonet::HashMsgId("<def@example.net>", "def@example.net"),
          "Fm IntrNet:  mary@folk.example.org  [rec.music]", "",
          "Summary: three tunes to start with", "", "Start with these three:", "", "  The Kesh jig",
          "  Britches full of stitches", "  Out on the ocean", "-- Mary", kTear,
          " * Origin: Folk Society of Example (2:250/1)", "SEEN-BY: 250/1", "\x01PATH: 250/1"}));

  const auto [header, text] = Netmail();
  EXPECT_EQ(fidonet::FieldText(header.toName), "Jane Doe");
  EXPECT_EQ(fidonet::FieldText(header.fromName), "Bob Jones");
  const Lines lines = TextLines(text);
  // An assertion that ends the test, since the lines below are read by index.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "\x01INTL 2:250/7 2:250/1");
  EXPECT_EQ(lines[1], "\x01MSGID: " + fidonet::HashMsgId("<m1@example.com>", "m1@example.com"));
  // Netmail has no AREA, SEEN-BY or PATH line, and its sender line names no newsgroup.
  EXPECT_EQ(Lines(lines.begin() + 2, lines.end()),
            (Lines{"Fm IntrNet:  bob@example.com", "", "Jane,", "", "see you on Thursday at eight.",
                   "Bob", kTear, " * Origin: Vorkel Gate (2:250/1)"}));
}

// Without a sender address the blank line after the sender line goes too. The long organisation
// keeps 56 of its 80 letters: 11 characters of " * Origin: ", 56 letters and 10 for " (2:250/1)"
// make a line of 77.
TEST_F(MessageBuildTest, SenderLineSummaryAndOrigin) {
  const std::string origin = " * Origin: Vorkel Gate (2:250/1)";
  const struct {
    const char* what;
    ArticleText article;
    Lines afterMsgId;  // from the line after MSGID to the line before SEEN-BY
  } kCases[] = {
      {"no sender address: no sender line",
       ArticleText().Set("From", "Plain Name"),
       {"Hello.", kTear, " * Origin: Folk Club (2:250/1)"}},
      {"no organisation: OriginText",
       ArticleText().Drop("Organization"),
       {"Fm IntrNet:  jsmith@example.com  [rec.music]", "", "Hello.", kTear, origin}},
      {"an organisation holding an origin stands in its place",
       ArticleText().Set("Organization", "* Origin: Elsewhere (1:2/3)"),
       {"Fm IntrNet:  jsmith@example.com  [rec.music]", "", "Hello.", kTear,
        "* Origin: Elsewhere (1:2/3)", "", origin}},
      {"an origin inside the organisation",
       ArticleText().Set("Organization", "Club * Origin: X"),
       {"Fm IntrNet:  jsmith@example.com  [rec.music]", "", "Hello.", kTear, "Club * Origin: X"}},
      {"a long organisation is cut to fit the node",
       ArticleText().Set("Organization", std::string(80, 'o')),
       {"Fm IntrNet:  jsmith@example.com  [rec.music]", "", "Hello.", kTear,
        " * Origin: " + std::string(56, 'o') + " (2:250/1)"}},
      {"tabs in the organisation become blanks",
       ArticleText().Set("Organization", "Folk\tClub"),
       {"Fm IntrNet:  jsmith@example.com  [rec.music]", "", "Hello.", kTear,
        " * Origin: Folk Club (2:250/1)"}},
      {"a summary line opens the first part",
       ArticleText().Add("Summary", "short"),
       {"Fm IntrNet:  jsmith@example.com  [rec.music]", "", "Summary: short", "", "Hello.", kTear,
        " * Origin: Folk Club (2:250/1)"}},
      {"a last line without its line end",
       ArticleText().Body("Hello.\nlast words"),
       {"Fm IntrNet:  jsmith@example.com  [rec.music]", "", "Hello.", "last words", kTear,
        " * Origin: Folk Club (2:250/1)"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    AddArticle(c.article.Text());
    Process();
    const auto messages = Echomail();
    ASSERT_EQ(messages.size(), 1u);
    const Lines lines = TextLines(messages[0].text);
    // Two lines are cut from either end below, AREA and MSGID in front, SEEN-BY and PATH behind;
    // with fewer than four the range would run backwards.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(Lines(lines.begin() + 2, lines.end() - 2), c.afterMsgId);
    EXPECT_EQ(lines.back(), "\x01PATH: 250/1");
  }
}

// Fifty lines fill one part exactly and leave the subject as it is; the 51st line opens a second
// part, and both subjects then get their number. The two articles together give three messages.
TEST_F(MessageBuildTest, LongBodiesAreSplitIntoParts) {
  AddArticle(ArticleText().Body(BodyLines(50, 79)).Text());
  AddArticle(ArticleText().Set("Message-ID", "<2@x>").Body(BodyLines(51, 79)).Text());
  Process();
  const auto messages = Echomail();
  ASSERT_EQ(messages.size(), 3u);

  EXPECT_EQ(messages[0].subject, "Folk songs");
  EXPECT_FALSE(Contains(messages[0].text, "[  Text"));

  EXPECT_EQ(messages[1].subject, "Folk songs  (1/2)");
  EXPECT_EQ(messages[2].subject, "Folk songs  (2/2)");
  const Lines first = TextLines(messages[1].text);
  const Lines second = TextLines(messages[2].text);
  // Four lines stand before the body (AREA, MSGID, sender, blank), then 50 body lines, the
  // continuation line, and four at the end (tear, origin, SEEN-BY, PATH).
  ASSERT_EQ(first.size(), 4u + 50u + 1u + 4u);
  // BodyLines ends its line with a line end, which the substr leaves out.
  EXPECT_EQ(first[4], BodyLines(1, 79).substr(0, 79));
  EXPECT_EQ(first[54], kContinuedInNextPart);
  EXPECT_EQ(first[55], kTear);
  EXPECT_EQ(second[2], "Fm IntrNet:  jsmith@example.com  [rec.music]")
      << "every part has the sender line";
  EXPECT_EQ(second[4], kTextContinued);
  EXPECT_EQ(second[5].substr(0, 8), "Line 51 ");
  EXPECT_EQ(second[6], kTear);
  EXPECT_NE(first[1], second[1]) << "each part has its own MSGID";
  EXPECT_EQ(LogTexts(), (Lines{"VRK001.D Forwarded to: FOLK", "VRK002.D Forwarded to: FOLK"}));
}

// A line takes its length divided by 80, rounded down, plus one: 79 characters are 1 unit, 80 are
// already 2 and 200 are 3. An empty line still takes 1.
TEST_F(MessageBuildTest, LinesCountInEightyColumnUnits) {
  const struct {
    std::size_t length;
    int units;
  } kUnits[] = {{0, 1}, {79, 1}, {80, 2}, {159, 2}, {160, 3}, {200, 3}};
  for (const auto& c : kUnits) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(importing::LineUnits(c.length), c.units);
  }

  const struct {
    const char* what;
    std::string body;
    std::size_t parts;
  } kCases[] = {
      {"a 200-character line fills a part of 3", std::string(200, 'w') + "\nx\n", 2},
      {"a 159-character line and one more fill it exactly", std::string(159, 'w') + "\nx\n", 1},
      {"blank lines after a full part stay in it", std::string(200, 'w') + "\n\n \n\n", 1},
      {"text after blank lines makes a part", std::string(200, 'w') + "\n\nx\n", 2},
  };
  // With room for 3 units, a line of 200 characters fills the part, so x needs a second one, while
  // 159 characters take 2 and leave room for x. Blank lines alone do not open a new part; text
  // that follows them does.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    support::Cfg.MaxMsgLines = 3;
    AddArticle(ArticleText().Body(c.body).Text());
    Process();
    EXPECT_EQ(Echomail().size(), c.parts);
    EXPECT_EQ(LogTexts(), Lines{"VRK001.D Forwarded to: FOLK"});
  }
}

// A difference of up to 2 from the Lines value is let pass, 3 adds the note whether the text is
// short or long, and 10 missing lines refuse the article. Ten lines read against 14 are refused
// although just 4 are missing. A value that is not a number switches the test off.
TEST_F(MessageBuildTest, LinesHeaderTolerance) {
  const struct {
    const char* what;
    int lines;
    const char* linesValue;
    const char* log;
    bool note;
  } kCases[] = {
      {"two short: nothing", 38, "40", "VRK001.D Forwarded to: FOLK", false},
      {"three short: the note", 37, "40", "VRK001.D Forwarded to: FOLK", true},
      {"three long: the note", 43, "40", "VRK001.D Forwarded to: FOLK", true},
      {"far too short: refused", 5, "40", "VRK001.INC Missing part of text!", false},
      {"ten lines read are too few for the note", 10, "14", "VRK001.INC Missing part of text!",
       false},
      {"ten missing: refused", 30, "40", "VRK001.INC Missing part of text!", false},
      {"no LINES value", 5, "none", "VRK001.D Forwarded to: FOLK", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    AddArticle(ArticleText().Set("Lines", c.linesValue).Body(BodyLines(c.lines)).Text());
    Process();
    EXPECT_EQ(LogTexts(), Lines{c.log});
    const auto messages = Echomail();
    // A refused article yields no message, and the log line above has already told the two
    // outcomes apart.
    if (messages.empty()) continue;
    // The note has a blank line before it and stands directly above the tear line.
    EXPECT_EQ(Contains(messages[0].text, std::string("\r\r") + kIncompleteNote + "\r" + kTear),
              c.note);
  }
}

// Forty of 100 lines are missing, which would refuse an article of one part, but here both parts
// are delivered. The shortage shows at the end of the text, so the note belongs in the last part.
TEST_F(MessageBuildTest, AShortLastPartOfSeveralGetsTheNote) {
  AddArticle(ArticleText().Set("Lines", "100").Body(BodyLines(60)).Text());
  Process();
  const auto messages = Echomail();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_FALSE(Contains(messages[0].text, kIncompleteNote));
  EXPECT_TRUE(Contains(messages[1].text, kIncompleteNote));
}

TEST_F(MessageBuildTest, ALaterPartThatFailsLeavesTheEarlierOnes) {
  AddArticle(ArticleText().Body(BodyLines(50) + "bad \x01 byte\n").Text());
  Process();
  const auto messages = Echomail();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].subject, "Folk songs  (1/2)");
  EXPECT_EQ(LogTexts(), Lines{"VRK001.BAD Contains bad characters!"});
  EXPECT_TRUE(Exists("UUCP/IN/VRK001.BAD"));
}

TEST_F(MessageBuildTest, BodyWithBadCharacters) {
  // The explicit length 12 keeps the NUL and what follows it: 4 characters, the NUL, 5 more and CR
  // LF. Without it the string would end after "nul ".
  AddArticleBytes(WithCrLf(ArticleText().Body("").Text()) + std::string("nul \0 here\r\n", 12));
  Process();
  EXPECT_EQ(LogTexts(), Lines{"VRK001.BAD Contains bad characters!"});
  EXPECT_FALSE(Exists("FIDO/IN/VRK00001.PKT"));
}

TEST_F(MessageBuildTest, ManyPartsKeepTheirSuffixInTheSubject) {
  const std::string subject(64, 's');
  // One line per part turns the 12 body lines into 12 parts, enough for part numbers of two
  // digits.
  support::Cfg.MaxMsgLines = 1;
  AddArticle(ArticleText().Set("Subject", subject).Body(BodyLines(12)).Text());
  Process();
  const auto messages = Echomail();
  ASSERT_EQ(messages.size(), 12u);
  for (int part = 1; part <= 12; ++part) {
    SCOPED_TRACE(part);
    const std::string suffix = fmt::format("  ({}/12)", part);
    const std::string& got = messages[static_cast<std::size_t>(part - 1)].subject;
    // The subject gives way to the suffix within 71 characters, which with a NUL fill FidoNet's
    // 72-byte field. "  (1/12)" takes 8 and leaves 63 letters, "  (10/12)" takes 9 and leaves 62.
    EXPECT_EQ(got, subject.substr(0, 71 - suffix.size()) + suffix);
  }
}

// The attribute is NetmailAttributes, here 1, plus 2 for flavour C; flavour H adds nothing. A
// point at either end shows in INTL and gets a line of its own, TOPT for the receiver and FMPT for
// the sender. The FMPT literal is split after \x01 because F would otherwise be read as another
// hex digit of the escape.
TEST_F(MessageBuildTest, NetmailToAListedUser) {
  const struct {
    const char* what;
    std::string uucpNode;
    char flavour;
    int point;
    int attribute;
    Lines controlLines;  // the lines before MSGID
  } kCases[] = {
      {"crash flavour", "2:250/1", 'C', 0, 1 + 2, {"\x01INTL 2:250/7 2:250/1"}},
      {"hold flavour", "2:250/1", 'H', 0, 1, {"\x01INTL 2:250/7 2:250/1"}},
      {"to a point", "2:250/1", 'C', 3, 1 + 2, {"\x01INTL 2:250/7.3 2:250/1", "\x01TOPT 3"}},
      {"from a point",
       "2:250/1.5",
       'H',
       0,
       1,
       {"\x01INTL 2:250/7 2:250/1.5",
        "\x01"
        "FMPT 5"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    support::Cfg.UucpNode = c.uucpNode;
    support::Cfg.NetmailAttributes = 1;
    AddNetworkUser("jane", "Jane Doe", 2, 250, 7, c.point, c.flavour);
    AddArticle(ArticleText().Mail("jane@gate.example.org").Text());
    Process();
    const auto [header, text] = Netmail();
    EXPECT_EQ(fidonet::FieldText(header.toName), "Jane Doe");
    EXPECT_EQ(fidonet::FieldText(header.fromName), "John Smith");
    EXPECT_EQ(fidonet::FieldText(header.subject), "Folk songs");
    EXPECT_EQ(header.attribute, c.attribute);
    EXPECT_EQ(header.destZone, 2);
    EXPECT_EQ(header.destNet, 250);
    EXPECT_EQ(header.destNode, 7);
    EXPECT_EQ(header.destPoint, c.point);
    EXPECT_EQ(header.origNode, 1);
    const Lines lines = TextLines(text);
    const std::size_t control = c.controlLines.size();
    // Guards the indexes below, which follow the varying number of control lines.
    ASSERT_GT(lines.size(), control + 3);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(control)),
              c.controlLines);
    EXPECT_EQ(lines[control].substr(0, 8), "\x01MSGID: ");
    EXPECT_EQ(lines[control + 1], "Fm IntrNet:  jsmith@example.com");
    EXPECT_EQ(text.back(), '\r') << "no NUL after the text";
    const std::string destination = c.point != 0 ? "2:250/7.3" : "2:250/7";
    EXPECT_EQ(LogTexts(), Lines{"VRK001.D Forwarded to: " + destination});
    // Netmail is stored as a .MSG file of its own, so no packet may appear.
    EXPECT_FALSE(Exists("FIDO/IN/VRK00001.PKT"));
  }
}

TEST_F(MessageBuildTest, NetmailToAnUnlistedUserGoesToTheGate) {
  // The entry has a name but no node. It has to be in the list before the run, and the loop below
  // does not call Fresh, which would make a new tree without it.
  lists::AddInternetEntry(support::Cfg.InternetListFile, "carol@gate.example.org", "Carol King");
  const struct {
    const char* what;
    std::string to;
    std::string toName;
  } kCases[] = {
      {"in neither list: the article's name", "Bob Jones <bob@gate.example.org>", "Bob Jones"},
      {"a lower-case name gets capitals, blanks kept", "john  smith <js2@gate.example.org>",
       "John  Smith"},
      // Decided: a name only the InterNet list knows has no node, so it goes to the gate.
      {"only in the InterNet list: its name, to the gate", "carol@gate.example.org", "Carol King"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The receiver's address serves as the Message-ID, so the three articles of this one run have
    // different ones.
    AddArticle(ArticleText().Mail(c.to).Set("Message-ID", "<" + c.to + ">").Text());
  }
  Process();
  for (std::size_t n = 0; n < std::size(kCases); ++n) {
    SCOPED_TRACE(kCases[n].what);
    // The articles are imported in the order they were added, so case n is found in the message
    // numbered n + 1.
    const auto [header, text] = Netmail(std::to_string(n + 1) + ".MSG");
    EXPECT_EQ(fidonet::FieldText(header.toName), kCases[n].toName);
    EXPECT_EQ(header.attribute, 512);
    EXPECT_EQ(header.destNode, 0);
    EXPECT_EQ(TextLines(text)[0], "\x01INTL 2:250/0 2:250/1");
  }
}

// Two articles by the same sender must leave the list file exactly one record long: the second
// finds the address already there. The lookup then shows that the record holds the sender's name
// as split from the From header.
TEST_F(MessageBuildTest, SendersAreLearnedOnce) {
  AddArticle(ArticleText().Set("Message-ID", "<1@x>").Text());
  AddArticle(ArticleText().Set("Message-ID", "<2@x>").Text());
  Process();
  EXPECT_EQ(ReadFile("GATE/VORKEL.LST").size(), lists::kInternetRecordSize);
  std::string address, name, date;
  EXPECT_TRUE(lists::FindInternetEntry(support::Cfg.InternetListFile, "jsmith@example.com", address,
                                       name, date));
  EXPECT_EQ(name, "John Smith");
}

}  // namespace
}  // namespace vorkel::test
