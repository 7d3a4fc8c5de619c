// The origin line: its organisation, the address in it, and the text it ends.
#include "gateway/export/origin_line.h"

#include <gtest/gtest.h>

#include <string>

#include "common/fidonet/node_address.h"
#include "common/support/status.h"
#include "support/gateway_test.h"

namespace vorkel::test {
namespace {

using OriginLineTest = GatewayTest;

// A point of 0 is left out of the text, so "1:2/3" also says that the point is 0.
std::string OriginOf(const fidonet::MsgHeader& header) {
  return fidonet::FormatAddress(header.origZone, header.origNet, header.origNode, header.origPoint);
}

// A marker counts when a line break and a blank stand before its asterisk and a CR ends its line.
// The text is cut at the last such marker, along with blanks before it, and whatever follows, such
// as SEEN-BY lines, goes too. The address is taken from the last opening parenthesis, as "Club
// (Main) (1:2/3))" shows.
TEST_F(OriginLineTest, LastCountingMarkerEndsTheText) {
  const struct {
    std::string text;
    std::string expected;
    std::string organization;
    std::string origin;
  } kCases[] = {
      {"Body\r--- X\r * Origin: My BBS (1:234/56)\rSEEN-BY: 1/2\r\x01PATH: 1/2\r", "Body\r--- X",
       "My BBS (1:234/56)", "1:234/56.5"},
      {"Body\r * Origin: Pt (2:250/1.7)\r", "Body", "Pt (2:250/1.7)", "2:250/1.7"},
      {"Body   \r * Origin:    Just a name\r", "Body", "Just a name", "9:9/9.5"},
      {"A\r * Origin: First (1:1/1)\rB\r * Origin: Second (2:2/2)\r",
       "A\r * Origin: First (1:1/1)\rB", "Second (2:2/2)", "2:2/2.5"},
      {"A\r * Origin: Club (Main) (1:2/3))\r", "A", "Club (Main) (1:2/3))", "1:2/3.5"},
      {"A\r * Origin: Zero (0:0/0)\r", "A", "Zero (0:0/0)", "9:9/9.5"},
      {"A\r * Origin: Blank ( 3:4/5)\r", "A", "Blank ( 3:4/5)", "3:4/5.5"},
      // An LF-marker cuts before its LF, the CR before it stays.
      {"A\r\n * Origin: L (1:2/3)\r\n", "A\r", "L (1:2/3)", "1:2/3.5"},
      // The search prefers an LF-marker: one that does not count ends it.
      {"A\r * Origin: C (1:2/3)\rB\n * Origin: L (4:5/6)",
       "A\r * Origin: C (1:2/3)\rB\n * Origin: L (4:5/6)", "", "9:9/9.5"},
      {"A\r * Origin: X (3:3/3)", "A\r * Origin: X (3:3/3)", "", "9:9/9.5"},
      {" * Origin: At the start (1:2/3)\r", " * Origin: At the start (1:2/3)\r", "", "9:9/9.5"},
      {"A\r* Origin: No blank (1:2/3)\r", "A\r* Origin: No blank (1:2/3)\r", "", "9:9/9.5"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    fidonet::MsgHeader header;
    // The header starts as 9:9/9.5 to show which parts the line replaces. An address without a
    // point leaves the 5, so 1:234/56 reads 1:234/56.5; a name without an address, or 0:0/0,
    // leaves all of it.
    header.origZone = header.origNet = header.origNode = 9;
    header.origPoint = 5;
    std::string text = c.text;
    EXPECT_EQ(exporting::TakeOriginLine(text, header), c.organization);
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(OriginOf(header), c.origin);
    // A text without a counting marker is ordinary input and must not raise the damage message.
    EXPECT_EQ(support::Status.StatusMessage, "");
  }
}

// The longest organisation accepted is 80 characters. From 81 on the origin line is still cut from
// the text, but the organisation comes back empty, the header keeps its address and the status
// message reports the damage.
TEST_F(OriginLineTest, OrganizationOf81CharactersOrMoreIsDamaged) {
  const struct {
    std::size_t length;
    bool damaged;
  } kCases[] = {{80, false}, {81, true}, {200, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.length);
    // The message outlasts a call, so one left by an earlier case would be taken for this one's.
    support::Status.StatusMessage.clear();
    // The address part " (1:2/3)" is 8 characters long, so 73 letters before it make 81.
    const std::string organization = std::string(c.length - 8, 'o') + " (1:2/3)";
    std::string text = "Body\r * Origin: " + organization + "\rSEEN-BY: 1/1\r";
    fidonet::MsgHeader header;
    EXPECT_EQ(exporting::TakeOriginLine(text, header), c.damaged ? "" : organization);
    EXPECT_EQ(text, "Body");
    EXPECT_EQ(OriginOf(header), c.damaged ? "0:0/0" : "1:2/3");
    EXPECT_EQ(support::Status.StatusMessage, c.damaged ? exporting::kDamagedOrigin : "");
  }
}

}  // namespace
}  // namespace vorkel::test
