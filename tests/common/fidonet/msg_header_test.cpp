// The 190-byte stored message header, byte by byte.
#include "common/fidonet/msg_header.h"

#include <gtest/gtest.h>

#include <string>

#include "fidonet_fixture.h"

namespace vorkel::fidonet {
namespace {

using test::Le16;
using test::Padded;

// Gives each header field its own value, and no byte occurs twice among the numbers, so swapped
// fields or swapped bytes show up in the tests below. The layout test encodes this header, the
// short-input test cuts its encoding.
MsgHeader SampleHeader() {
  MsgHeader header;
  SetField(header.fromName, "From Name");
  SetField(header.toName, "To Name");
  SetField(header.subject, "Subject");
  SetField(header.dateTime, "23 Dec 26  10:00:00");
  header.timesRead = 0x0102;
  header.destNode = 0x0304;
  header.origNode = 0x0506;
  header.cost = 0x0708;
  header.origNet = 0x090A;
  header.destNet = 0x0B0C;
  header.destZone = 0x0D0E;
  header.origZone = 0x0F10;
  header.destPoint = 0x1112;
  header.origPoint = 0x1314;
  header.replyTo = 0x1516;
  // The top bit is set on purpose: 0x8123 is 33059, but a signed 16-bit read would give -32477.
  header.attribute = 0x8123;
  header.nextReply = 0x1718;
  return header;
}

TEST(MsgHeaderTest, EveryFieldAtItsOffsetLittleEndian) {
  const auto bytes = EncodeMsgHeader(SampleHeader());
  const std::string record(bytes.begin(), bytes.end());
  ASSERT_EQ(record.size(), 190u);
  // The rows leave no gap: 164 bytes of text fields, then 13 words of two bytes, make 190. Padded
  // also checks the NULs behind each text.
  const test::LayoutField kFields[] = {
      {"from name", 0, Padded("From Name", 36)},
      {"to name", 36, Padded("To Name", 36)},
      {"subject", 72, Padded("Subject", 72)},
      {"date and time", 144, Padded("23 Dec 26  10:00:00", 20)},
      {"times read", 164, Le16(0x0102)},
      {"destination node", 166, Le16(0x0304)},
      {"origin node", 168, Le16(0x0506)},
      {"cost", 170, Le16(0x0708)},
      {"origin net", 172, Le16(0x090A)},
      {"destination net", 174, Le16(0x0B0C)},
      {"destination zone", 176, Le16(0x0D0E)},
      {"origin zone", 178, Le16(0x0F10)},
      {"destination point", 180, Le16(0x1112)},
      {"origin point", 182, Le16(0x1314)},
      {"reply to", 184, Le16(0x1516)},
      {"attribute word", 186, Le16(0x8123)},
      {"next reply", 188, Le16(0x1718)},
  };
  test::ExpectLayout(record, kFields, std::size(kFields));

  // The layout is proven by now, so encoding the decoded header again shows that decoding loses or
  // swaps no field.
  const MsgHeader back = DecodeMsgHeader(bytes.data(), bytes.size());
  EXPECT_EQ(EncodeMsgHeader(back), bytes);
  EXPECT_EQ(back.attribute, 0x8123);  // read unsigned: high bit set stays positive
}

TEST(MsgHeaderTest, ShortInputReadsAsZeros) {
  const auto full = EncodeMsgHeader(SampleHeader());
  // Bytes 0 to 169 remain, so the origin node at 168 is the last field read whole.
  const MsgHeader header = DecodeMsgHeader(full.data(), 170);  // cut inside the cost word
  EXPECT_EQ(FieldText(header.fromName), "From Name");
  EXPECT_EQ(header.origNode, 0x0506);
  EXPECT_EQ(header.cost, 0);
  EXPECT_EQ(header.nextReply, 0);
  // A null pointer with length 0 must be accepted and give a header of zeros, text fields
  // included.
  const MsgHeader empty = DecodeMsgHeader(nullptr, 0);
  EXPECT_EQ(EncodeMsgHeader(empty), (std::array<unsigned char, 190>{}));
}

TEST(MsgHeaderTest, TextFieldsAreCutAndAlwaysTerminated) {
  MsgHeader header;
  // The field holds 36 bytes: 35 of the 40 characters stay and the last byte is kept for the NUL.
  SetField(header.fromName, std::string(40, 'x'));
  EXPECT_EQ(FieldText(header.fromName), std::string(35, 'x'));
  EXPECT_EQ(header.fromName[35], '\0');
  // The explicit length 5 carries the inner NUL into the string; SetField stops there, so "cd"
  // must not appear behind it.
  SetField(header.toName, std::string("ab\0cd", 5));
  EXPECT_EQ(FieldBytes(header.toName), Padded("ab", 36));
  // A field with no NUL at all (outside input) reads as its whole width, never beyond.
  header.subject.fill('s');
  EXPECT_EQ(FieldText(header.subject), std::string(72, 's'));
}

}  // namespace
}  // namespace vorkel::fidonet
