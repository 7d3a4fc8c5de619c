// Packet records byte by byte: the headers and the strings of a packed message.
#include "common/fidonet/packet_format.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/fidonet/fixed_field.h"
#include "fidonet_fixture.h"
#include "packet_parse.h"

namespace vorkel::fidonet {
namespace {

using test::Le16;

// A packet CrashMail II wrote (tests/data/packets/README.md) reads field by field.
TEST(PacketFormatTest, DecodesACrashWritePacket) {
  // Binary mode matters: a text-mode stream may translate line ends on some platforms and shift
  // the offsets.
  std::ifstream in(
      std::string(VORKEL_SOURCE_DIR) + "/tests/data/packets/crashwrite-point-netmail.pkt",
      std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const test::ParsedPacket packet = test::ParsePacket(bytes);
  // A reference into packet, which therefore has to outlive every use of h.
  const PacketHeader& h = packet.header;
  // Months count from 0: the header holds 11 while the message inside is dated 23 Dec. The year is
  // stored in full. The capability copy is the capability word with its bytes swapped, so 1 (01
  // 00) appears as 256 (00 01).
  const struct {
    const char* field;
    int value;
    int expected;
  } kFields[] = {
      {"origin node", h.origNode, 2},
      {"destination node", h.destNode, 1},
      {"year", h.year, 2026},
      {"month", h.month, 11},
      {"day", h.day, 23},
      {"hour", h.hour, 13},
      {"minute", h.minute, 8},
      {"second", h.second, 10},
      {"packet type", h.packetType, 2},
      {"origin net", h.origNet, 250},
      {"destination net", h.destNet, 250},
      {"origin zone", h.qOrigZone, 2},
      {"destination zone", h.qDestZone, 2},
      {"capability copy", h.capabilityCopy, 256},
      {"capability word", h.capabilityWord, 1},
      {"origin zone again", h.origZone, 2},
      {"origin point", h.origPoint, 5},
      {"destination point", h.destPoint, 0},
  };
  for (const auto& f : kFields) {
    SCOPED_TRACE(f.field);
    EXPECT_EQ(f.value, f.expected);
  }
  EXPECT_EQ(FieldText(h.password), "SECRET");
  // Complete means that the two-byte end marker was found and is the last thing in the file. Both
  // checks are fatal because messages[0] is read next.
  ASSERT_TRUE(packet.complete);
  ASSERT_EQ(packet.messages.size(), 1u);
  const test::ParsedMessage& m = packet.messages[0];
  EXPECT_EQ(m.header.origNode, 2);
  EXPECT_EQ(m.header.destNode, 1);
  // The length 20 makes the closing NUL part of the comparison, as ParsePacket puts it back after
  // the 19 characters.
  EXPECT_EQ(m.date, std::string("23 Dec 26  13:08:10\0", 20));
  EXPECT_EQ(m.from, "Point User");
  EXPECT_EQ(m.to, "Gate Sysop");
  EXPECT_EQ(m.subject, "From a point");
  // The packed message header has no point field, so the origin point travels in the text; 5
  // agrees with the packet header above. The escape \1 ends before the F, which is no octal digit.
  EXPECT_NE(m.text.find("\1FMPT 5\r"), std::string::npos);
}

TEST(PacketFormatTest, PackedMessageHeaderLayout) {
  // The values are given in record order, the same order as the rows below; a reordered struct
  // would put them in the wrong fields.
  const PackedMessageHeader header{2, 0x0102, 0x0304, 0x0506, 0x0708, 0x8090, 0};
  const auto bytes = EncodePackedMessageHeader(header);
  const std::string record(bytes.begin(), bytes.end());
  const test::LayoutField kFields[] = {
      {"message type", 0, Le16(2)},
      {"origin node", 2, Le16(0x0102)},
      {"destination node", 4, Le16(0x0304)},
      {"origin net", 6, Le16(0x0506)},
      {"destination net", 8, Le16(0x0708)},
      {"attribute", 10, Le16(0x8090)},
      {"cost", 12, Le16(0)},
  };
  test::ExpectLayout(record, kFields, std::size(kFields));
  // Eleven bytes end in the middle of the attribute at offset 10: its low byte 0x90 is there, the
  // missing high byte counts as 0, and 0x8090 reads as 0x90.
  const PackedMessageHeader back = DecodePackedMessageHeader(bytes.data(), 11);  // short input
  EXPECT_EQ(back.destNet, 0x0708);
  EXPECT_EQ(back.attribute, 0x90);
  EXPECT_EQ(back.cost, 0);
}

// One splitting for the reader and the tests' parser: a fault in it shows in both.
TEST(PacketFormatTest, SplitsTheStringsOfAMessageAtNuls) {
  using namespace std::string_literals;
  // The s suffix keeps the NULs inside the literals; a plain literal would be cut at its first
  // one. Only the text may contain NULs, and it loses just the one that closes it: "a\0\0b\r\0"
  // gives "a\0\0b\r". A string without its NUL takes what is left, and those after it are empty.
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> strings;  // date-time, to, from, subject, text
  } kCases[] = {
      {"whole",
       "21 Dec 94  10:30:20\0All\0Joe\0Hi\0Text\r\0"s,
       {"21 Dec 94  10:30:20", "All", "Joe", "Hi", "Text\r"}},
      {"empty strings", "\0\0\0\0Text\r\0"s, {"", "", "", "", "Text\r"}},
      {"NULs inside the text stay", "D\0T\0F\0S\0a\0\0b\r\0"s, {"D", "T", "F", "S", "a\0\0b\r"s}},
      {"text without its NUL", "D\0T\0F\0S\0abc"s, {"D", "T", "F", "S", "abc"}},
      {"strings run out", "D\0To"s, {"D", "To", "", "", ""}},
      {"nothing", ""s, {"", "", "", "", ""}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const PacketMessageStrings s = SplitPacketMessageStrings(c.bytes);
    // The name of the receiver comes before that of the sender, as in the packet. Comparing whole
    // std::string values also checks lengths and inner NULs.
    const std::vector<std::string> strings{std::string(s.dateTime), std::string(s.toName),
                                           std::string(s.fromName), std::string(s.subject),
                                           std::string(s.text)};
    EXPECT_EQ(strings, c.strings);
  }
}

}  // namespace
}  // namespace vorkel::fidonet
