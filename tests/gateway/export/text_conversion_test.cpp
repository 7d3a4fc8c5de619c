// Whole FidoNet texts converted: area tag, organisation, addresses and the plain text.
#include "gateway/export/text_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/node_address.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/export/export_state.h"
#include "gateway/export/origin_line.h"
#include "support/gateway_test.h"

namespace vorkel::test {
namespace {

using exporting::Message;
using fidonet::Fido;

// The conversion takes its input from the global Message and leaves its results there and in
// Fido.Header, so the tests fill these globals, convert, and read them back.
class TextConversionTest : public GatewayTest {
 protected:
  // Only the text is set here. Whatever else an earlier call left in Message or the header is
  // still there when the conversion starts.
  void Convert(const std::string& text) {
    Message.Text = text;
    exporting::ConvertMessageText();
  }
  static std::string Origin() {
    const fidonet::MsgHeader& h = Fido.Header;
    return fidonet::FormatAddress(h.origZone, h.origNet, h.origNode, h.origPoint);
  }
  static std::string Destination() {
    const fidonet::MsgHeader& h = Fido.Header;
    return fidonet::FormatAddress(h.destZone, h.destNet, h.destNode, h.destPoint);
  }
};

// An AREA line counts only at the very top; without one the area is NETMAIL. Character 26 is
// dropped, whereas other control characters in the text turn into stars: escape and bell give two
// stars around "[1mBold".
TEST_F(TextConversionTest, MessagesBecomePlainText) {
  const struct {
    const char* name;
    std::string text;
    std::string expected;
    std::string area;
    std::string organization;
  } kCases[] = {
      {"echomail",
       "AREA:TEST.ECHO\r\x01MSGID: 2:250/1 12345678\r\x01PID: X\rHello world\r\r--- Editor\r"
       " * Origin: My BBS (2:250/1)\rSEEN-BY: 250/1 2\r\x01PATH: 250/1\r",
       "Hello world", "TEST.ECHO", "My BBS (2:250/1)"},
      {"seen-by without origin", "Body\rSEEN-BY: 1/2\r", "Body", "NETMAIL", ""},
      {"area line further down", "Hi\rAREA:X\rBye", "Hi\nAREA:X\nBye", "NETMAIL", ""},
      {"blanks before the tag", "AREA:  TAG\rX\r", "X", "TAG", ""},
      {"LF only", "Line 1\nLine 2\n\n", "Line 1\nLine 2", "NETMAIL", ""},
      {"CR LF", "Line 1\r\nLine 2\r\n", "Line 1\nLine 2", "NETMAIL", ""},
      {"quoted tear line", "A\r--- quoted\rB\r", "A\n--- quoted\nB", "NETMAIL", ""},
      {"tear and tag line", "A\r--- Tear\r___ Blue Wave\r", "A", "NETMAIL", ""},
      {"routing lines", "Body\r\x01Via 2:250/1 @20260101\r\x01Via 1:1/1\r", "Body", "NETMAIL", ""},
      {"character 26", "Te\x1Axt\r\x1A", "Text", "NETMAIL", ""},
      {"141 is a line end",
       "a\x8d"
       "b",
       "a\nb", "NETMAIL", ""},
      {"control characters", "\x1b[1mBold\x07\r", "*[1mBold*", "NETMAIL", ""},
  };
  // The rows share one Message, so they also show that nothing lingers: the first sets TEST.ECHO
  // and an organization, and the second must come out as NETMAIL with none.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Convert(c.text);
    EXPECT_EQ(Message.Text, c.expected);
    EXPECT_EQ(Message.AreaTag, c.area);
    EXPECT_EQ(Message.Organization, c.organization);
  }
}

TEST_F(TextConversionTest, ShowsTheAreaOnTheActivityLine) {
  Convert("AREA:TEST.ECHO\rText\r");
  const std::string shown = "  Now working:  TEST.ECHO  ";
  // The label and tag take 27 columns and blanks fill the row to 80, so a longer tag shown earlier
  // would leave no remains.
  EXPECT_EQ(screen().RowText(24), shown + std::string(80 - shown.size(), ' '));
  // The tag is far longer than the row. The 17 characters compared are the 16 of the label and the
  // first T.
  Convert("AREA:" + std::string(5000, 'T') + "\rText\r");
  EXPECT_EQ(screen().RowText(24).substr(0, 17), "  Now working:  T");
}

TEST_F(TextConversionTest, AControlLineFarDownStaysAsAStarLine) {
  // Once the MSGID line is gone, 132 characters stand before the TZUTC line, more than the 99
  // searched for head control lines. It therefore stays, and its character 1 becomes a star like
  // any other control character.
  const std::string top = "\x01MSGID: 1:2/3 1\rFirst line\r" + std::string(120, 'x') + "\r";
  Convert(top + "\x01TZUTC: 0100\rLast\r");
  EXPECT_EQ(Message.Text, "First line\n" + std::string(120, 'x') + "\n*TZUTC: 0100\nLast");
}

TEST_F(TextConversionTest, AddressesComeFromIntlThenTheOriginLine) {
  // A zone already in the header must give way to the one in the INTL line.
  Fido.Header.destZone = 1;
  Convert("AREA:E\r\x01INTL 2:250/1 3:300/4\rText\r * Origin: BBS (4:400/5)\r");
  // The origin line is read first, then the INTL line has the last word.
  EXPECT_EQ(Destination(), "2:250/1");
  // INTL names the destination first and the origin second, so 3:300/4 replaces the 4:400/5 of the
  // origin line.
  EXPECT_EQ(Origin(), "3:300/4");
  // The header is cleared so that the next result can come only from the second text's origin
  // line, not from the INTL line before.
  Fido.Header = {};
  Convert("Text\r * Origin: BBS (4:400/5.6)\r");
  EXPECT_EQ(Origin(), "4:400/5.6");
}

TEST_F(TextConversionTest, DamagedOriginIsReportedAndTheMessageStillConverted) {
  // The address in brackets is well formed; it is the 200-character name that makes the origin
  // line damaged. The line and the SEEN-BY after it must still leave the text.
  Convert("AREA:E\rText\r * Origin: " + std::string(200, 'o') + " (1:2/3)\rSEEN-BY: 1/1\r");
  EXPECT_EQ(Message.Text, "Text");
  EXPECT_EQ(Message.Organization, "");
  EXPECT_EQ(support::Status.StatusMessage, exporting::kDamagedOrigin);
}

TEST_F(TextConversionTest, StripHighDecidesAboutCodePage437) {
  // The text has no line ends, control characters or closing lines, so with StripHigh off it must
  // come back byte for byte.
  const std::string text =
      "Gr\x81\xe1"
      "e \xda\xc4\xbf \xb3\x8e\xb3";
  support::Cfg.StripHigh = true;
  Convert(text);
  EXPECT_EQ(Message.Text, "Grusse +-+ |A|");
  support::Cfg.StripHigh = false;
  Convert(text);
  EXPECT_EQ(Message.Text, text);
}

// With InternetCharset UTF-8 the CHRS line says what the high bytes mean, and StripHigh
// yields: a reader of UTF-8 news sees the umlauts, not "u" and "ss".
TEST_F(TextConversionTest, Utf8ExportReadsTheCharsetOfTheChrsLine) {
  // The CHRS line is missing from the wanted texts, so it has to be read before the head control
  // lines are removed. The same byte 0x94 gives an o umlaut under IBMPC and under the unknown MAC,
  // as both are read as code page 437.
  const struct {
    const char* what;
    std::string text;
    std::string want;
    // The charset the text was read in, under its standard name, not the one it is written in:
    // LATIN-1 is reported as ISO-8859-1.
    std::string charset;
  } kCases[] = {
      {"no CHRS line: CP437",
       "AREA:E\rGr\x81\xe1"
       "e \xb3\r",
       "Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x94\x82",
       "CP437"},
      {"LATIN-1",
       "AREA:E\r\x01"
       "CHRS: LATIN-1 2\rGr\xfc\xdf"
       "e\r",
       "Gr\xC3\xBC\xC3\x9F"
       "e",
       "ISO-8859-1"},
      {"CP866",
       "AREA:E\r\x01"
       "CHRS: CP866 2\r\x8f\xe0\xa8\r",
       "\xD0\x9F\xD1\x80\xD0\xB8", "CP866"},
      {"UTF-8 passes",
       "AREA:E\r\x01"
       "CHRS: UTF-8 4\r\xE2\x82\xAC 5\r",
       "\xE2\x82\xAC 5", "UTF-8"},
      {"the old name of code page 437",
       "AREA:E\r\x01"
       "CHRS: IBMPC 2\r\x94\r",
       "\xC3\xB6", "CP437"},
      {"a charset the table lacks: CP437",
       "AREA:E\r\x01"
       "CHRS: MAC 2\r\x94\r",
       "\xC3\xB6", "CP437"},
  };
  support::Cfg.StripHigh = true;
  support::Cfg.InternetCharset = "UTF-8";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Convert(c.text);
    EXPECT_EQ(Message.Text, c.want);
    EXPECT_EQ(Message.Charset, c.charset);
  }
}

TEST_F(TextConversionTest, LargeTextsConvertWhole) {
  std::string body;
  // Each line keeps its length, since 0x84 becomes a single "a" and CR a single LF. That lets the
  // size check below reveal any lost or doubled piece. The test does not set StripHigh, so it
  // relies on it being on already.
  for (int i = 0; i < 20000; ++i) body += "Line " + std::to_string(i) + " \x84\r";
  Convert("AREA:BIG\r" + body + "--- T\r * Origin: X (1:2/3)\r");
  EXPECT_EQ(Message.Text.size(), body.size() - 1);  // the last CR goes
  EXPECT_EQ(Message.Text.substr(0, 10), "Line 0 a\nL");
}

}  // namespace
}  // namespace vorkel::test
