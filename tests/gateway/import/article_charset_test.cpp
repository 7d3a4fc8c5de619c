// Imported articles in other charsets and MIME forms: decoded names, subjects and text in the
// FidoNet charset, and the CHRS line of messages beyond ASCII.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "article_fixture.h"
#include "common/support/settings.h"

namespace vorkel::test {
namespace {

using Lines = std::vector<std::string>;

// Sends articles through the gateway and compares the resulting messages, byte for byte, with text
// in the target charset. ArticleText builds an article, AddArticle writes it to a file, Process
// converts it, and Echomail or Netmail reads the result back. BodyLines and ControlLine then pick
// the body and one control line out of the message text. The target charset lies in support::Cfg,
// which the importer shares, so a test that needs a certain one sets it before Process.
class ArticleCharsetTest : public ArticleTest {};

/// The text's lines after its control lines and sender line block, up to the tear line.
Lines BodyLines(const std::string& text) {
  const Lines lines = TextLines(text);
  // The first empty line parts the control and sender lines from the body. Later empty lines
  // belong to the body, as in the Summary case: "Summary: K\x94ln", "", "Hello.".
  auto first = std::find_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.empty(); });
  auto tear = std::find(lines.begin(), lines.end(), "--- Vorkel 2.6");
  // Without an empty line, or with the tear line ahead of it, first + 1 to tear would be no valid
  // range. When only the tear line is absent, tear is end() and the rest of the text is returned.
  if (first == lines.end() || tear < first) return {};
  return Lines(first + 1, tear);
}

/// The value of the control line SOH + name + ": ", or "" when the text has none.
std::string ControlLine(const std::string& text, const std::string& name) {
  // The 3 stands for SOH, colon and space: with "CHRS" the prefix is 7 characters long, and what
  // follows is "CP437 2". The first matching line wins.
  for (const std::string& line : TextLines(text))
    if (line.starts_with("\x01" + name + ": ")) return line.substr(name.size() + 3);
  return {};
}

TEST_F(ArticleCharsetTest, NamesSubjectsAndTextArriveInTheFidoCharset) {
  // One line of 1,100 letters "a" (366 times "aaa", then "aa") in 20 lines of base64.
  std::string encoded;
  // Three bytes become four base64 characters, so 1,100 letters take 366 * 4 + 4 = 1,468. Cut at
  // 76, that is 19 full lines and one of 24. The decoded body is a single line, far fewer than the
  // 20 its Lines header gives.
  for (int i = 0; i < 366; ++i) encoded += "YWFh";
  encoded += "YWE=";
  std::string base64Lines;
  for (std::size_t at = 0; at < encoded.size(); at += 76)
    base64Lines += encoded.substr(at, 76) + "\n";
  const ArticleText news;
  // Literals are split after \xE1 because the "e" that follows is a hex digit and would be read as
  // part of the escape.
  const struct {
    const char* what;
    ArticleText article;
    const char* charset;  // the FidoCharset setting
    std::string from, subject;
    Lines body;
    // Follows from the text that is left, not from the article. In UTF-8, 70 "x" and a two-byte ü
    // need 72 bytes, so the ü is dropped from the 71-byte subject, only ASCII remains and no CHRS
    // line is expected. In CP437 the first ü is one byte, fits as the 71st, and calls for the
    // line.
    std::string chrs;  // "" for none
  } kCases[] = {
      {"ASCII without MIME: no CHRS line",
       news,
       "CP437",
       "John Smith",
       "Folk songs",
       {"Hello."},
       ""},
      {"an ISO-8859-1 word in the sender's name, a UTF-8 word in the subject",
       ArticleText(news)
           .Set("From", "=?ISO-8859-1?Q?J=F6rg_M=FCller?= <joerg@example.de>")
           .Set("Subject", "=?UTF-8?Q?Gr=C3=BC=C3=9Fe?="),
       "CP437",
       "J\x94rg M\x81ller",
       "Gr\x81\xE1"
       "e",
       {"Hello."},
       "CP437 2"},
      {"encoded words folded over two lines are one subject",
       ArticleText(news).Set("Subject", "=?UTF-8?Q?Gr=C3=BC=C3=9Fe?=\n =?UTF-8?Q?_aus_K=C3=B6ln?="),
       "CP437",
       "John Smith",
       "Gr\x81\xE1"
       "e aus K\x94ln",
       {"Hello."},
       "CP437 2"},
      {"a folded subject without encoded words keeps its first line",
       ArticleText(news).Set("Subject", "First line\n second line"),
       "CP437",
       "John Smith",
       "First line",
       {"Hello."},
       ""},
      {"Re: inside an encoded word is dropped too",
       ArticleText(news).Set("Subject", "=?UTF-8?Q?Re:_Gr=C3=BC=C3=9Fe?="),
       "CP437",
       "John Smith",
       "Gr\x81\xE1"
       "e",
       {"Hello."},
       "CP437 2"},
      {"undeclared UTF-8 text",
       ArticleText(news).Body("Gr\xC3\xBC\xC3\x9F"
                              "e\n"),
       "CP437",
       "John Smith",
       "Folk songs",
       {"Gr\x81\xE1"
        "e"},
       "CP437 2"},
      {"undeclared Latin-1 text",
       ArticleText(news).Body("Gr\xFC\xDF"
                              "e\n"),
       "CP437",
       "John Smith",
       "Folk songs",
       {"Gr\x81\xE1"
        "e"},
       "CP437 2"},
      {"a declared KOI8-R text into CP866",
       ArticleText(news)
           .Set("Content-Type", "text/plain; charset=koi8-r")
           .Body("\xF0\xD2\xC9\xD7\xC5\xD4\n"),
       "CP866",
       "John Smith",
       "Folk songs",
       {"\x8F\xE0\xA8\xA2\xA5\xE2"},
       "CP866 2"},
      {"a charset parameter on a folded line still counts",
       ArticleText(news)
           .Set("Content-Type", "text/plain;\n\tcharset=\"koi8-r\"")
           .Body("\xF0\xD2\xC9\n"),
       "UTF-8",
       "John Smith",
       "Folk songs",
       {"\xD0\x9F\xD1\x80\xD0\xB8"},
       "UTF-8 4"},
      {"quoted-printable Latin-1 into LATIN-1",
       ArticleText(news)
           .Set("Content-Type", "text/plain; charset=iso-8859-1")
           .Set("Content-Transfer-Encoding", "quoted-printable")
           .Body("Caf=E9 au lait, a soft=\n line break.\n"),
       "LATIN-1",
       "John Smith",
       "Folk songs",
       {"Caf\xE9 au lait, a soft line break."},
       "LATIN-1 2"},
      {"a summary line with an encoded word",
       ArticleText(news).Set("Summary", "=?UTF-8?Q?K=C3=B6ln?="),
       "CP437",
       "John Smith",
       "Folk songs",
       {"Summary: K\x94ln", "", "Hello."},
       "CP437 2"},
      {"a subject field of CP437 takes 71 characters",
       ArticleText(news).Set("Subject", std::string(70, 'x') + "\xC3\xBC\xC3\xBC"),
       "CP437",
       "John Smith",
       std::string(70, 'x') + "\x81",
       {"Hello."},
       "CP437 2"},
      {"a subject field of UTF-8 cuts no character in two",
       ArticleText(news).Set("Subject", std::string(70, 'x') + "\xC3\xBC"),
       "UTF-8",
       "John Smith",
       std::string(70, 'x'),
       {"Hello."},
       ""},
      {"a Lines value that counted the base64 lines is no missing text",
       ArticleText(news)
           .Set("Lines", "20")
           .Set("Content-Transfer-Encoding", "base64")
           .Body(base64Lines),
       "CP437",
       "John Smith",
       "Folk songs",
       {std::string(1100, 'a')},
       ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    support::Cfg.FidoCharset = c.charset;
    AddArticle(c.article.Text());
    Process();
    const auto messages = Echomail();
    // Leaves the test on a wrong count, so messages[0] is not read from an empty list.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].from, c.from);
    EXPECT_EQ(messages[0].subject, c.subject);
    EXPECT_EQ(BodyLines(messages[0].text), c.body);
    // With an empty chrs this checks that the line is absent, since ControlLine returns "" for a
    // missing one.
    EXPECT_EQ(ControlLine(messages[0].text, "CHRS"), c.chrs);
    // The CHRS line is a control line among the others, before the text.
    if (!c.chrs.empty()) {
      // "C" is a hex digit too: unsplit, "\x01C" would be the single byte 0x1C instead of SOH and
      // a letter.
      EXPECT_TRUE(
          TextLines(messages[0].text)[2].starts_with("\x01"
                                                     "CHRS: "))
          << messages[0].text;
    }
  }
}

TEST_F(ArticleCharsetTest, NetmailBeyondAsciiCarriesTheChrsLineAfterItsAddressLines) {
  // Mail drops Newsgroups and sets To, which turns the default news article into netmail. The name
  // arrives as an encoded word and the body as raw UTF-8, yet both must show ö as the CP437 byte
  // \x94.
  AddArticle(ArticleText()
                 .Mail("=?UTF-8?Q?Bj=C3=B6rn?= <bjorn@gate.example.org>")
                 .Body("Hej Bj\xC3\xB6rn!\n")
                 .Text());
  Process();
  const auto [header, text] = Netmail();
  EXPECT_EQ(fidonet::FieldText(header.toName), "Bj\x94rn");
  const Lines lines = TextLines(text);
  // Guards the three indexed reads below; a shorter text ends the test here.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_TRUE(lines[0].starts_with("\x01INTL "));
  EXPECT_TRUE(lines[1].starts_with("\x01MSGID: "));
  EXPECT_EQ(lines[2],
            "\x01"
            "CHRS: CP437 2");
  EXPECT_EQ(BodyLines(text), Lines{"Hej Bj\x94rn!"});
}

}  // namespace
}  // namespace vorkel::test
