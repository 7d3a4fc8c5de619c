// Exported articles: every header line in its order and form, and no value that breaks a line.
#include "gateway/export/article_header_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/text/charset_conversion.h"
#include "export_fixture.h"
#include "gateway/export/message_ids.h"
#include "gateway/shared/mime_library.h"

namespace vorkel::test {
namespace {

using exporting::ArticleFields;
using exporting::ArticleHeaderLines;
using exporting::ArticleText;

// A complete set of values from which the tests change one or a few, so that a differing header
// line can be traced to the changed value.
ArticleFields SampleFields() {
  ArticleFields fields;
  fields.fullName = "Hans Meier";
  fields.internetName = "hans.meier";
  fields.replyName = "Eva Braun";
  fields.replyAddress = "eva@example.com";
  fields.subject = "Tests";
  fields.organisation = "My BBS (2:250/1)";
  // The date as it may come from a message, with two spaces before the time and a NUL at its end.
  // The Date line must show one space and no NUL, and adds the weekday, which is Wednesday for 21
  // Dec 94.
  fields.dateTime = std::string("21 Dec 94  13:45:00") + '\0';
  fields.text = "Hello\nWorld";
  return fields;
}

// The header's lines, without their LF, up to the empty line.
std::vector<std::string> HeaderLinesOf(const std::string& article) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < article.size();) {
    const std::size_t end = article.find('\n', start);
    // An LF right at the start of a line is the empty line that ends the header, so nothing of the
    // body gets in. A last piece without an LF is dropped.
    if (end == std::string::npos || end == start) break;
    lines.push_back(article.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The names of the header lines: the text before each line's first colon.
std::vector<std::string> HeaderNamesOf(const std::string& article) {
  // A value that managed to start a new line would show up here as an additional name, for example
  // Control. A line without a colon is returned whole, because substr then takes everything.
  std::vector<std::string> names;
  for (const std::string& line : HeaderLinesOf(article))
    names.push_back(line.substr(0, line.find(':')));
  return names;
}

using ArticleHeaderTest = ExportTest;

// A header line with its encoded words decoded, as a news reader shows it.
std::string DecodedWords(const std::string& line) {
  // GMime has to be initialised before its functions are used. The decoder returns a newly
  // allocated string that belongs to the caller, hence the call that takes it over.
  shared::StartMimeLibrary();
  return shared::TakeLibraryString(g_mime_utils_header_decode_text(nullptr, line.c_str()));
}

// Compares the whole article, so a changed order, a lost space or a missing empty line fails here.
// Path has the first label of the gateway's domain, while From has the full domain. The newsgroups
// and the Message-ID are passed in ready made. Lines is 3 for two lines of text and the tear line.
TEST_F(ArticleHeaderTest, EveryLineInItsOrderAndForm) {
  EXPECT_EQ(ArticleText(SampleFields(), "alt.test,de.test", "<61223100000.0001-1.vk2-250-99@x>"),
            "Date: Wed, 21 Dec 94 13:45:00 Loc\n"
            "Path: gate\n"
            "Newsgroups: alt.test,de.test\n"
            "Message-ID: <61223100000.0001-1.vk2-250-99@x>\n"
            "Lines: 3\n"
            "Organization: My BBS (2:250/1)\n"
            "From: Hans Meier <hans.meier@gate.example.org>\n"
            "In-Reply-To: Eva Braun <eva@example.com>\n"
            "Subject: Tests\n"
            "\n"
            "Hello\nWorld\n--- Vorkel 2.6\n");
}

TEST_F(ArticleHeaderTest, InReplyToAndOrganizationByWhatIsKnown) {
  // In-Reply-To is built from whichever of name and address is known and left out when both are
  // empty. With an address alone the space that follows the name remains, which gives two spaces
  // before the "<". An empty organisation falls back to the gateway's own origin text.
  const struct {
    const char* replyName;
    const char* replyAddress;
    const char* organisation;
    std::vector<std::string> expected;  // the lines from Organization on
  } kCases[] = {
      {"Eva",
       "eva@h",
       "BBS",
       {"Organization: BBS", "From: Hans Meier <hans.meier@gate.example.org>",
        "In-Reply-To: Eva <eva@h>", "Subject: Tests"}},
      {"Eva",
       "",
       "BBS",
       {"Organization: BBS", "From: Hans Meier <hans.meier@gate.example.org>", "In-Reply-To: Eva",
        "Subject: Tests"}},
      {"",
       "eva@h",
       "BBS",
       {"Organization: BBS", "From: Hans Meier <hans.meier@gate.example.org>",
        "In-Reply-To:  <eva@h>", "Subject: Tests"}},
      {"",
       "",
       "",
       {"Organization: The Gate BBS", "From: Hans Meier <hans.meier@gate.example.org>",
        "Subject: Tests"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.replyName) + "|" + c.replyAddress + "|" + c.organisation);
    ArticleFields fields = SampleFields();
    fields.replyName = c.replyName;
    fields.replyAddress = c.replyAddress;
    fields.organisation = c.organisation;
    const std::vector<std::string> lines =
        HeaderLinesOf(ArticleHeaderLines(fields, "a.b", "<i@d>"));
    // Date, Path, Newsgroups, Message-ID and Lines come first, whatever the row. The check has to
    // stop the test when it fails, because the next line steps five lines into the vector.
    ASSERT_EQ(lines.size(), 5 + c.expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.end()), c.expected);
  }
}

// The body is the text, an LF, the tear line and an LF. An empty text therefore still counts 2, an
// empty line and the tear line, and "one\n\n\nfour" counts 4 + 1 = 5. A CR before an LF adds
// nothing to the count.
TEST_F(ArticleHeaderTest, LinesCountsTheBodyWithItsTearLine) {
  const struct {
    const char* text;
    const char* lines;
  } kCases[] = {{"", "Lines: 2"},
                {"one", "Lines: 2"},
                {"one\ntwo", "Lines: 3"},
                {"one\n\n\nfour", "Lines: 5"},
                {"one\r\ntwo", "Lines: 3"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    ArticleFields fields = SampleFields();
    fields.text = c.text;
    const std::string article = ArticleText(fields, "a.b", "<i@d>");
    // Lines is the fifth header line, at index 4.
    EXPECT_EQ(HeaderLinesOf(article)[4], c.lines);
    // The first double LF is the end of the header, so empty lines inside the text do not disturb
    // the search. The text itself must come through unchanged, its CR included.
    EXPECT_EQ(article.substr(article.find("\n\n") + 2), std::string(c.text) + "\n--- Vorkel 2.6\n");
  }
}

// A FidoNet user must not be able to add header lines (a control message, other groups) by
// putting line ends or other control characters into a subject, a name or an origin text.
TEST_F(ArticleHeaderTest, ControlCharactersInValuesNeverStartAHeaderLine) {
  const struct {
    const char* what;
    // A pointer to the member, so that one table can put a bad value into any of the text fields.
    std::string ArticleFields::*field;
    std::string value;
    // Every control character becomes one space, not nothing and not one space for a run of them:
    // CR LF gives two. NUL, TAB, ESC and DEL are treated the same way. Bytes from 0x80 up are
    // letters in the message's charset and stay.
    std::string expected;  // the line that holds the value
  } kCases[] = {
      {"subject CR", &ArticleFields::subject, "x\rControl: rmgroup alt.test",
       "Subject: x Control: rmgroup alt.test"},
      {"subject LF", &ArticleFields::subject, "x\nNewsgroups: alt.evil",
       "Subject: x Newsgroups: alt.evil"},
      {"subject CR LF", &ArticleFields::subject, "x\r\nControl: cancel <a@b>",
       "Subject: x  Control: cancel <a@b>"},
      {"subject NUL TAB DEL", &ArticleFields::subject,
       std::string("a\0b\tc\x7f"
                   "d",
                   7),
       "Subject: a b c d"},
      {"name", &ArticleFields::fullName, "Bad\nApproved: me",
       "From: Bad Approved: me <hans.meier@gate.example.org>"},
      {"internet name", &ArticleFields::internetName, "h\r\nPath: x",
       "From: Hans Meier <h  Path: x@gate.example.org>"},
      {"origin", &ArticleFields::organisation, "BBS\x01\nControl: newgroup x",
       "Organization: BBS  Control: newgroup x"},
      {"reply name", &ArticleFields::replyName, "Eva\nControl: x",
       "In-Reply-To: Eva Control: x <eva@example.com>"},
      {"reply address", &ArticleFields::replyAddress, "e@h\x1b\n",
       "In-Reply-To: Eva Braun <e@h  >"},
      {"high bytes stay", &ArticleFields::subject,
       "Gr\x81\xe1"
       "e",
       "Subject: Gr\x81\xe1"
       "e"},
  };
  // The same nine names are expected for every row, so one additional or missing line fails
  // whatever it holds.
  const std::vector<std::string> kNames{"Date",       "Path",        "Newsgroups",
                                        "Message-ID", "Lines",       "Organization",
                                        "From",       "In-Reply-To", "Subject"};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ArticleFields fields = SampleFields();
    fields.*c.field = c.value;
    const std::string article = ArticleText(fields, "alt.test", "<i@d>");
    EXPECT_EQ(HeaderNamesOf(article), kNames);
    const std::vector<std::string> lines = HeaderLinesOf(article);
    // Finding the expected line whole shows that the rest of the value stayed on its line and was
    // not cut off at the control character.
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.expected), lines.end());
    // The sample text has no CR, so one found anywhere in the article would have come from a
    // header value.
    EXPECT_EQ(article.find('\r'), std::string::npos);
  }
}

// Values also reach the header from the settings and from the arguments of ArticleText. These need
// the same cleaning as the message's own fields.
TEST_F(ArticleHeaderTest, ControlCharactersInTheOtherValuesToo) {
  // The LF stands before the first dot, so it lies inside the part used for Path and shows there
  // as a space at the end.
  support::Cfg.InternetDomain = "@gate\n.example.org";
  support::Cfg.OriginText = "Gate\rControl: x";
  ArticleFields fields = SampleFields();
  // Empty, so that Organization is taken from the origin text set above.
  fields.organisation.clear();
  // The LF stands where a space separates day and month. The date must still be read, and its line
  // comes out the same as for the plain date.
  fields.dateTime = "21\nDec 94  13:45:00";
  const std::string article = ArticleText(fields, "alt.test\n,x", "<i\n@d>");
  EXPECT_EQ(HeaderNamesOf(article),
            (std::vector<std::string>{"Date", "Path", "Newsgroups", "Message-ID", "Lines",
                                      "Organization", "From", "In-Reply-To", "Subject"}));
  EXPECT_EQ(HeaderLinesOf(article)[0], "Date: Wed, 21 Dec 94 13:45:00 Loc");
  EXPECT_EQ(HeaderLinesOf(article)[1], "Path: gate ");
  EXPECT_EQ(HeaderLinesOf(article)[2], "Newsgroups: alt.test ,x");
  EXPECT_EQ(HeaderLinesOf(article)[3], "Message-ID: <i @d>");
  EXPECT_EQ(HeaderLinesOf(article)[5], "Organization: Gate Control: x");
}

// A UTF-8 news reader shows the names and subject of a CP437 message, and knows the text's
// charset from the MIME lines.
TEST_F(ArticleHeaderTest, Utf8ExportEncodesValuesBeyondAsciiAndDeclaresTheText) {
  support::Cfg.InternetCharset = "UTF-8";
  ArticleFields fields = SampleFields();
  // In CP437 0x94 is ö, 0x81 is ü and 0xE1 is ß. They have to be converted to UTF-8 before they
  // are encoded, or a reader would decode other letters.
  fields.fullName = "J\x94rg M\x81ller";
  fields.replyName = "Eva Braun";
  fields.subject =
      "Gr\x81\xe1"
      "e";
  fields.organisation = "K\x94ln BBS";
  const std::vector<std::string> lines = HeaderLinesOf(ArticleText(fields, "alt.test", "<1@x>"));
  // The lines as a reader sees them after decoding. The three MIME lines come after Subject and
  // declare the body, which is sent as 8-bit text and not encoded.
  const std::vector<std::string> want = {
      "Date: Wed, 21 Dec 94 13:45:00 Loc",
      "Path: gate",
      "Newsgroups: alt.test",
      "Message-ID: <1@x>",
      "Lines: 3",
      "Organization: K\xC3\xB6ln BBS",
      "From: J\xC3\xB6rg M\xC3\xBCller <hans.meier@gate.example.org>",
      "In-Reply-To: Eva Braun <eva@example.com>",
      "Subject: Gr\xC3\xBC\xC3\x9F"
      "e",
      "MIME-Version: 1.0",
      "Content-Type: text/plain; charset=UTF-8",
      "Content-Transfer-Encoding: 8bit"};
  // The loop uses one index for both vectors, so unequal sizes must end the test here.
  ASSERT_EQ(lines.size(), want.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    // Checked on the line as sent: the letters beyond ASCII may be there just as encoded words,
    // and the next check decodes them.
    EXPECT_TRUE(text::IsAscii(lines[i]));
    EXPECT_EQ(DecodedWords(lines[i]), want[i]);
  }
}

// CP437 bytes pass into the header unconverted unless the charset setting asks for UTF-8, and no
// charset is declared for them.
TEST_F(ArticleHeaderTest, WithoutTheUtf8SettingNoMimeLinesAndValuesAsTheyAre) {
  ArticleFields fields = SampleFields();
  fields.subject =
      "Gr\x81\xe1"
      "e";
  const std::vector<std::string> names = HeaderNamesOf(ArticleText(fields, "alt.test", "<1@x>"));
  EXPECT_EQ(std::count(names.begin(), names.end(), "MIME-Version"), 0);
  // Subject being the last header line shows that none of the three MIME lines follows it.
  EXPECT_EQ(HeaderLinesOf(ArticleText(fields, "alt.test", "<1@x>")).back(),
            "Subject: Gr\x81\xe1"
            "e");
}

// A newsreader threads an exported reply under the article the gateway made of the message
// it answers.
TEST_F(ArticleHeaderTest, AReplyNamesTheAnsweredMessageInItsReferences) {
  // The gateway's own node. A MSGID that starts with it was made by the gateway for an imported
  // article, so no Message-ID may be computed from it as is done for one from 2:250/1.
  support::Cfg.UucpNode = "2:250/99";
  const struct {
    const char* replyMsgId;
    // For a FidoNet message the reference has to be the very Message-ID that MessageIdOfMsgId
    // gives for its MSGID, since the answered article was exported under that one. An ID carried
    // in angle brackets is used as it stands, with its upper and lower case kept.
    std::string references;  // "" for no References line
  } kCases[] = {
      {"", ""},
      {"2:250/1 1a2b3c4d", *exporting::MessageIdOfMsgId("2:250/1 1a2b3c4d")},
      {"2:250/1.3@fidonet 0000abcd", *exporting::MessageIdOfMsgId("2:250/1.3@fidonet 0000abcd")},
      // An article from Usenet: its MSGID carries its Message-ID.
      {"<Tunes.7@Example.COM> 0F805C4B", "<Tunes.7@Example.COM>"},
      // One whose Message-ID was too long to carry, or imported before MSGIDs carried them:
      // a hash that gives no Message-ID back.
      {"2:250/99 F1DFF310", ""},
      {"not a msgid", ""},
      // Nothing but a plain Message-ID reaches the header.
      {"<tunes 7@example.com> 0F805C4B", ""},
      {"<tunes.7@example.com>\x01Subject: x 0F805C4B", ""},
      {"<tunes.7@example.com> 0F805C4B X-Added: 1", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.replyMsgId);
    ArticleFields fields = SampleFields();
    fields.replyMsgId = c.replyMsgId;
    const std::vector<std::string> lines = HeaderLinesOf(ArticleText(fields, "alt.test", "<1@x>"));
    const auto found = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.starts_with("References: ");
    });
    // 12 is the length of "References: ", so the rest of the line is the reference itself.
    EXPECT_EQ(found == lines.end() ? "" : found->substr(12), c.references);
    if (found != lines.end()) {
      // References has its place directly before Subject.
      EXPECT_EQ(*(found + 1), "Subject: Tests");
    }
  }
}

}  // namespace
}  // namespace vorkel::test
