// Node texts and the attribute flags.
#include "common/fidonet/node_address.h"

#include <gtest/gtest.h>

#include "common/fidonet/msg_header.h"

namespace vorkel::fidonet {
namespace {

TEST(ParseAddressTest, ReadsEachNumberAtItsPlace) {
  const struct {
    const char* text;
    int zone, net, node, point;
  } kCases[] = {
      {"1:234/56.7", 1, 234, 56, 7},
      {"1:234/56", 1, 234, 56, 0},
      {"2:250/1", 2, 250, 1, 0},
      {"234/56", 234, 234, 56, 0},  // no ":": the net is the number at the start
      {":234/", 0, 234, 0, 0},      // missing numbers read as 0
      {"", 0, 0, 0, 0},
      {"1:2x/3y.4z", 1, 2, 3, 4},  // reading stops at the first non-digit
      {"1:234/56 2:345/6", 1, 234, 56, 0},
      {"1:2/3.", 1, 2, 3, 0},
      {"99999999999:1/1", 100000000, 1, 1, 0},  // an overlong number is capped, not overflowed
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    int zone = -1, net = -1, node = -1, point = -1;
    ParseAddress(c.text, zone, net, node, point);
    EXPECT_EQ(zone, c.zone);
    EXPECT_EQ(net, c.net);
    EXPECT_EQ(node, c.node);
    EXPECT_EQ(point, c.point);
  }
}

TEST(FormatAddressTest, AddsThePointOnlyWhenNotZero) {
  EXPECT_EQ(FormatAddress(1, 234, 5, 0), "1:234/5");
  EXPECT_EQ(FormatAddress(1, 234, 5, 7), "1:234/5.7");
  int zone = 0, net = 0, node = 0, point = 0;
  ParseAddress(FormatAddress(2, 250, 1, 3), zone, net, node, point);
  EXPECT_EQ(FormatAddress(zone, net, node, point), "2:250/1.3");
}

TEST(AttributeFlagsTest, EntryIIsBitIMinusOne) {
  const auto flags = AttributeFlags(35);  // Pvt, Csh, Trs
  for (int i = 0; i <= 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(flags[i], (i == 1 || i == 2 || i == 6) ? 1 : 0);
  }
  EXPECT_EQ(AttributeFlags(0x8000)[16], 1);
  EXPECT_EQ(AttributeFlags(0x8000)[15], 0);
}

}  // namespace
}  // namespace vorkel::fidonet
