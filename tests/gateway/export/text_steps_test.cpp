// The conversion's single steps: trim, routing lines, closing lines, head control lines,
// control-line addresses and line ends, each on small texts that show its rules.
#include <gtest/gtest.h>

#include <string>

#include "common/fidonet/msg_header.h"
#include "common/fidonet/node_address.h"
#include "gateway/export/closing_lines.h"
#include "gateway/export/control_addresses.h"
#include "gateway/export/control_lines.h"
#include "gateway/export/line_ends.h"
#include "gateway/export/text_trim.h"

namespace vorkel::test {
namespace {

using namespace std::string_literals;

// Both are std::string rather than char pointers so that texts with NULs inside can be compared
// whole.
struct TextCase {
  std::string text;
  std::string expected;
};

// Takes any step that changes a string in place. Each case works on a copy, so the table stays as
// written.
template <typename Step>
void ExpectSteps(const TextCase* begin, const TextCase* end, Step step) {
  for (const TextCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(testing::PrintToString(c->text));
    std::string text = c->text;
    step(text);
    EXPECT_EQ(text, c->expected);
  }
}

// The two ends have different rules: CR, LF and NUL go from both, but blanks only from the back.
// Tabs stay at either end, and a NUL inside the text is kept.
TEST(TextTrimTest, EndsLoseLineEndsNulsAndTrailingBlanks) {
  const TextCase kCases[] = {
      {"\r\n\0Hello \r\n\0 "s, "Hello"},
      {"  Hello", "  Hello"},  // leading blanks are text
      {"\r\n \r", ""},
      {"", ""},
      {"A\r\0B\r"s, "A\r\0B"s},
      {"\tx\t", "\tx\t"},
  };
  ExpectSteps(std::begin(kCases), std::end(kCases), exporting::TrimMessageText);
}

// The match is exact, character 1 followed by "Via" in this spelling, so "VIA" stays. A line runs
// through its CR or, lacking one, to the end of the text. Once a line has been removed the text is
// trimmed too, which is why "Bye" loses its CR.
TEST(RoutingLinesTest, ViaLinesGoWhereverTheyAre) {
  std::string many;
  // One line more than a single call removes: numbers 0 to 49 go, and number 50 stays in the text.
  for (int i = 0; i < 51; ++i) many += "\x01Via " + std::to_string(i) + "\r";
  const TextCase kCases[] = {
      {"Hi\r\x01Via 1:2/3 @2026\r\x01Via 1:2/4\rBye\r", "Hi\rBye"},
      {"Hi\r\x01Via 1:2/3", "Hi"},
      {"\x01Via a\r\rText", "Text"},
      // A removal that joins a character 1 to "Via" makes one more routing line.
      {"A\r\x01\x01Via x\rVia y\rB", "A\rB"},
      // Without a routing line the text is not even trimmed.
      {"\rText \r", "\rText \r"},
      {"Via x\r\x01VIA y\r", "Via x\r\x01VIA y\r"},
      {"Top\r" + many + "End", "Top\r\x01Via 50\rEnd"},
  };
  ExpectSteps(std::begin(kCases), std::end(kCases), exporting::RemoveRoutingLines);
}

// The text is trimmed first, even if no closing line follows, and then lines are taken from the
// end. In the third row "--- T" goes first, which makes "->MegaMail" the last line, and that goes
// next. The dashes need a blank after them, and any other last line protects those above it.
TEST(ClosingLinesTest, TearAndTagLinesLeaveOnlyFromTheEnd) {
  const TextCase kCases[] = {
      {"Body\r--- Tear", "Body"},
      {"Body\r--- Tear\r___ Blue Wave\r", "Body"},
      {"Body\r->MegaMail\r--- T\r\r", "Body"},
      {"A\r--- quoted\rB", "A\r--- quoted\rB"},
      {"--- only", "--- only"},  // no line end before it
      {"Body\r---", "Body\r---"},
      {"Body\r--- \r", "Body\r---"},  // trimmed first, so no blank follows
      {"Body\r\n--- T\r\n", "Body"},
      {"\r\nBody \r", "Body"},
  };
  ExpectSteps(std::begin(kCases), std::end(kCases), exporting::RemoveClosingLines);
}

TEST(HeadControlLinesTest, OnlyControlLinesNearTheTopGo) {
  // These two lengths mark the border: after 98 characters the mark is the 99th and is found,
  // after 99 it is the 100th and is not. The mark need not begin a line; everything from it
  // through the next CR is cut.
  const std::string k98(98, 'x');
  const std::string k99(99, 'x');
  const std::string k90(90, 'b');
  const TextCase kCases[] = {
      {"\x01MSGID: x\r\x01PID: y\rHello\r", "Hello"},
      {"Hi\r\x01X\rThere", "Hi\rThere"},
      {"\x01\x41\r\r\rText", "Text"},
      {"Hi\r\x01PID", "Hi"},
      {k98 + "\x01Y\rZ", k98 + "Z"},
      {k99 + "\x01Y\rZ", k99 + "\x01Y\rZ"},
      // Each removal moves the 99 characters that are searched further down.
      {"\x01\x41\r" + k90 + "\r\x01\x42\rc", k90 + "\rc"},
      {"Line\r" + std::string(114, 'x') + "\r\x01TZUTC: 0100\rEnd",
       "Line\r" + std::string(114, 'x') + "\r\x01TZUTC: 0100\rEnd"},
      {"No marks \r", "No marks \r"},
  };
  ExpectSteps(std::begin(kCases), std::end(kCases), exporting::RemoveHeadControlLines);
}

// CR LF counts as one line end but LF CR as two, so "c\n\rd" gets an empty line. In "a\r\r\nb" the
// first CR stands alone and the second pairs with the LF.
TEST(LineEndsTest, CrLfAndCrBecomeLf) {
  const TextCase kCases[] = {
      {"a\rb\r\nc\n\rd", "a\nb\nc\n\nd"},
      {"a\r\r\nb", "a\n\nb"},
      {"a\n\nb", "a\n\nb"},
      {"\r", "\n"},
  };
  ExpectSteps(std::begin(kCases), std::end(kCases), exporting::ConvertLineEnds);
}

// If both lines are present INTL wins, and the 3:1/1 of the MSGID is ignored. MSGID alone changes
// only the origin, and without character 1 in front neither is read.
TEST(ControlAddressesTest, IntlThenMsgIdCorrectTheAddresses) {
  const struct {
    std::string text;
    std::string destination;
    std::string origin;
  } kCases[] = {
      {"\x01INTL 1:234/5 2:345/6\r\x01MSGID: 3:1/1 abcd\rText", "1:234/5", "2:345/6"},
      {"\x01INTL 1:234/5 2:345/6\nText", "1:234/5", "2:345/6"},
      {"Text\r\x01INTL 1:234/5.1 2:345/6.2", "1:234/5.1", "2:345/6.2"},
      {"\x01MSGID: 2:345/6.7 1234abcd\r", "9:9/9", "2:345/6.7"},
      {"\x01MSGID: 1:2/3@fidonet 1234\r", "9:9/9", "1:2/3"},
      {"\x01MSGID:  2:2452/120.33 abc\r", "9:9/9", "2:2452/120.3"},  // 12 characters at most
      {"No control lines", "9:9/9", "8:8/8.8"},
      {"INTL 1:2/3 4:5/6", "9:9/9", "8:8/8.8"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    fidonet::MsgHeader header;
    // The nines and eights show which parts were left untouched. The origin's point starts at 8,
    // so the expected 2:345/6 also proves that an address without a point clears the old one.
    header.destZone = header.destNet = header.destNode = 9;
    header.origZone = header.origNet = header.origNode = header.origPoint = 8;
    exporting::ReadControlAddresses(c.text, header);
    EXPECT_EQ(
        fidonet::FormatAddress(header.destZone, header.destNet, header.destNode, header.destPoint),
        c.destination);
    EXPECT_EQ(
        fidonet::FormatAddress(header.origZone, header.origNet, header.origNode, header.origPoint),
        c.origin);
  }
}

}  // namespace
}  // namespace vorkel::test
