// The import run's packet: its header's values, naming, appending, finishing.
#include "common/fidonet/packet_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/msg_header.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "fidonet_fixture.h"
#include "packet_parse.h"

namespace vorkel::fidonet {
namespace {

using support::Cfg;
using test::Le16;
using test::Padded;

// Runs the packet writer on an import directory of its own. Tests append through AppendSample or
// AppendPacketMessage, close the packet with FinishImportPacket and read it back with Packet, so
// they judge the bytes on disk as well as the state kept in Fido.
class PacketWriterTest : public test::FidonetTest {
 protected:
  void SetUp() override {
    FidonetTest::SetUp();
    MakeDir("FIDOIN");
    Cfg.FidoInDir = Path("FIDOIN/");
    // These two addresses are the source of the header values expected below: origin zone 1, net
    // 234, node 56 and destination zone 2, net 250, node 1. The point 7 does not reach the packet
    // header, where offset 50 stays 0.
    Cfg.UucpNode = "1:234/56.7";
    Cfg.GateNode = "2:250/1";
  }

  // One echomail part as the message builder hands it over.
  void AppendSample(const std::string& text, const std::string& from = "Fm User") {
    MsgHeader header;
    SetField(header.dateTime, "21 Dec 94  10:30:20");
    SetField(header.toName, "All");
    SetField(header.fromName, from);
    SetField(header.subject, "Subject line");
    PackedMessageHeader packed;
    packed.origNode = 56;
    packed.destNode = 1;
    packed.origNet = 234;
    packed.destNet = 250;
    packed.attribute = 0x0100;
    AppendPacketMessage(packed, FieldBytes(header.dateTime), FieldBytes(header.toName),
                        FieldBytes(header.fromName), FieldBytes(header.subject), text);
  }

  /// The work packet, or once finished the packet under its name in the work directory.
  std::string Packet() {
    // CurrentPacketName stays empty until FinishImportPacket names the packet, so the same call
    // reads PACKET.TMP before that and the named file afterwards.
    return ReadFile("FIDOIN/VRKBUILD/" + (Fido.CurrentPacketName.empty() ? std::string("PACKET.TMP")
                                                                         : Fido.CurrentPacketName));
  }
};

TEST_F(PacketWriterTest, HeaderFieldsAtTheirOffsets) {
  // Two seconds before the new year, 86398 seconds into the day. Month, day, hour, minute and
  // second become 11, 31, 23, 59 and 58, which all differ, so two swapped fields cannot pass.
  clock().Set("12-31-1994", 23 * 3600 + 59 * 60 + 58);
  Cfg.PacketPassword = "SECRET";
  const auto bytes = EncodePacketHeader(MakeImportPacketHeader());
  const std::string record(bytes.begin(), bytes.end());
  ASSERT_EQ(record.size(), 58u);
  // The entries cover bytes 0 to 57 without a gap. Le16 is low byte first. The product code is
  // split between bytes 24 and 42, and the capability copy holds the bytes of the capability word
  // in the opposite order.
  const test::LayoutField kFields[] = {
      {"origin node", 0, Le16(56)},
      {"destination node", 2, Le16(1)},
      {"year", 4, Le16(1994)},
      {"month from 0", 6, Le16(11)},
      {"day", 8, Le16(31)},
      {"hour", 10, Le16(23)},
      {"minute", 12, Le16(59)},
      {"second", 14, Le16(58)},
      {"baud", 16, Le16(9600)},
      {"packet type", 18, Le16(2)},
      {"origin net", 20, Le16(234)},
      {"destination net", 22, Le16(250)},
      {"product code low", 24, std::string(1, static_cast<char>(kProductCode & 0xFF))},
      {"revision major", 25, std::string(1, '\x46')},
      {"password", 26, Padded("SECRET", 8)},
      {"origin zone", 34, Le16(1)},
      {"destination zone", 36, Le16(2)},
      {"filler", 38, Le16(0)},
      {"capability copy", 40, std::string("\x00\x01", 2)},
      {"product code high", 42, std::string(1, static_cast<char>(kProductCode >> 8))},
      {"revision minor", 43, std::string(1, '\x60')},
      {"capability word", 44, std::string("\x01\x00", 2)},
      {"origin zone again", 46, Le16(1)},
      {"destination zone again", 48, Le16(2)},
      {"origin point not written", 50, Le16(0)},
      {"destination point", 52, Le16(0)},
      {"product data", 54, std::string(4, '\0')},
  };
  test::ExpectLayout(record, kFields, std::size(kFields));
  // Encoding the decoded header must give the same bytes again, so a field that the decoder
  // dropped would show wherever its value is not zero.
  const PacketHeader back = DecodePacketHeader(bytes.data(), bytes.size());
  EXPECT_EQ(EncodePacketHeader(back), bytes);
}

TEST_F(PacketWriterTest, PasswordIsCutToEightAndNulPadded) {
  const struct {
    const char* password;
    std::string bytes;
  } kCases[] = {{"SECRET", Padded("SECRET", 8)}, {"ABCDEFGHIJ", "ABCDEFGH"}, {"", Padded("", 8)}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.password);
    Cfg.PacketPassword = c.password;
    const auto bytes = EncodePacketHeader(MakeImportPacketHeader());
    // The field is bytes 26 to 33. "ABCDEFGHIJ" loses "IJ" and leaves no room for a NUL, while
    // "SECRET" is followed by two NULs.
    EXPECT_EQ(std::string(bytes.begin() + 26, bytes.begin() + 34), c.bytes);
  }
}

TEST_F(PacketWriterTest, ThreeMessagesMakeOneCompletePacket) {
  AppendSample("AREA:TEST\rOne\r");
  // The overlong name sits in the middle message, so a wrong cut would also move the place where
  // the third message is read.
  AppendSample("AREA:TEST\rTwo\r", std::string(40, 'f'));
  AppendSample("AREA:TEST\rThree\r");
  EXPECT_EQ(Fido.CurrentPacketName, "") << "named only when finished";
  EXPECT_EQ(Fido.PacketLength, static_cast<std::int64_t>(Packet().size()));
  EXPECT_TRUE(FinishImportPacket());
  EXPECT_EQ(Fido.CurrentPacketName, "VRK00001.PKT");
  EXPECT_FALSE(Exists("FIDOIN/VRKBUILD/PACKET.TMP"));
  EXPECT_FALSE(Exists("FIDOIN/VRK00001.PKT")) << "handed on by the run's end, not here";

  const std::string data = Packet();
  const test::ParsedPacket packet = test::ParsePacket(data);
  EXPECT_TRUE(packet.complete);
  ASSERT_EQ(packet.messages.size(), 3u);
  EXPECT_EQ(packet.header.origNode, 56);
  EXPECT_EQ(packet.header.destNet, 250);
  const test::ParsedMessage& second = packet.messages[1];
  EXPECT_EQ(second.header.messageType, 2);
  EXPECT_EQ(second.header.origNet, 234);
  EXPECT_EQ(second.header.attribute, 0x0100);
  EXPECT_EQ(second.date, Padded("21 Dec 94  10:30:20", 20));
  EXPECT_EQ(second.to, "All");
  EXPECT_EQ(second.from, std::string(35, 'f'));  // 40 characters: the first 35
  EXPECT_EQ(second.subject, "Subject line");
  EXPECT_EQ(second.text, "AREA:TEST\rTwo\r");
  EXPECT_EQ(packet.messages[2].text, "AREA:TEST\rThree\r");
  // Header, then each message as 14 + 20 + strings, then the two zero bytes: nothing else.
  std::size_t expected = 58 + 2;
  for (const auto& m : packet.messages) {
    // Four is for the NUL that ends each of the four strings. The messages take 74, 102 and 76
    // bytes, the second being 34 + 3 + 35 + 12 + 14 + 4; with the 60 above, the packet has 312.
    expected += 14 + 20 + m.to.size() + m.from.size() + m.subject.size() + m.text.size() + 4;
  }
  EXPECT_EQ(data.size(), expected);
}

TEST_F(PacketWriterTest, NameIsOneAboveEveryExistingPacket) {
  // The old packet lies in FIDOIN and not in the work directory, so the number has to come from
  // the names found there: 7 gives 8.
  WriteFile("FIDOIN/VRK00007.PKT", "old");
  AppendSample("Text\r");
  EXPECT_TRUE(FinishImportPacket());
  EXPECT_EQ(Fido.CurrentPacketName, "VRK00008.PKT");
  EXPECT_EQ(ReadFile("FIDOIN/VRK00007.PKT"), "old");  // a packet left behind is never appended to
  EXPECT_EQ(Packet().substr(0, 2), Le16(56));
}

TEST_F(PacketWriterTest, FieldsWithoutNulAreCutAndTextEndsAtItsFirstNul) {
  MsgHeader header;
  header.toName.fill('t');  // outside input: no NUL in the field
  header.dateTime.fill('d');
  PackedMessageHeader packed;
  // The explicit length 5 keeps the NUL inside the text. Were "xt" written after it, a reader
  // would take those bytes for the start of the next message.
  AppendPacketMessage(packed, FieldBytes(header.dateTime), FieldBytes(header.toName), "F",
                      std::string(100, 's'), std::string("Te\0xt", 5));
  const test::ParsedPacket packet = test::ParsePacket(Packet());
  ASSERT_EQ(packet.messages.size(), 1u);
  EXPECT_EQ(packet.messages[0].date, std::string(19, 'd') + '\0');
  EXPECT_EQ(packet.messages[0].to, std::string(35, 't'));
  EXPECT_EQ(packet.messages[0].subject, std::string(71, 's'));
  EXPECT_EQ(packet.messages[0].text, "Te");
}

TEST_F(PacketWriterTest, FinishWithoutEchomailReportsNothing) {
  EXPECT_FALSE(FinishImportPacket());
  EXPECT_FALSE(Exists("FIDOIN/VRKBUILD"));
}

TEST_F(PacketWriterTest, FailedOpenKeepsTheHeaderForTheNextMessage) {
  files().FailOpens("PACKET.TMP", 70, 1);
  AppendSample("Lost\r");
  EXPECT_EQ(support::Status.ErrorStatus, 70);
  // A length of 0 means that no header is in the file yet. The next append relies on it to write
  // the header before its message.
  EXPECT_EQ(Fido.PacketLength, 0);
  AppendSample("Kept\r");
  EXPECT_EQ(support::Status.ErrorStatus, 0);
  const test::ParsedPacket packet = test::ParsePacket(Packet());
  ASSERT_EQ(packet.messages.size(), 1u);
  EXPECT_EQ(packet.messages[0].text, "Kept\r");
  EXPECT_EQ(packet.header.packetType, 2);
}

// A disk that fills up inside a message: the packet is cut back to the messages before it,
// for the header alone as for a later message, and the finished packet holds whole ones.
TEST_F(PacketWriterTest, FullDiskLeavesThePacketAsBeforeTheMessage) {
  // The header ends at byte 58 and the first message at 132. Room for 20 bytes therefore breaks
  // the header, 70 the first message and 160 the second.
  const struct {
    const char* what;
    std::int64_t room;
    std::size_t messagesKept;
  } kCases[] = {{"inside the header", 20, 0},
                {"inside the first message", 70, 0},
                {"inside the second message", 160, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The framework sets up once per test, so each case renews the directory and the state itself;
    // otherwise a packet from the case before would be continued.
    TearDown();
    SetUp();
    files().FailWrites("PACKET.TMP", c.room, 61);
    AppendSample("AREA:TEST\rOne\r");
    const std::int64_t afterFirst = Fido.PacketLength;
    const int status =
        AppendPacketMessage({}, "", "All", "Fm", "Two", "AREA:TEST\rTwo, a longer text\r");
    // With room for 20 or 70 bytes both appends fail, since the second one starts again from the
    // header. Nothing whole remains, so the work file must be gone and there is nothing to finish.
    if (c.messagesKept == 0) {
      EXPECT_EQ(support::Status.ErrorStatus, 61);
      EXPECT_FALSE(Exists("FIDOIN/VRKBUILD/PACKET.TMP"));
      continue;
    }
    EXPECT_EQ(status, 61);
    EXPECT_EQ(Fido.PacketLength, afterFirst);
    EXPECT_EQ(static_cast<std::int64_t>(Packet().size()), afterFirst);
    // Finishing still has to write the two closing zero bytes, so the write fault is lifted first.
    files().FailWrites("", 0, 0);
    EXPECT_TRUE(FinishImportPacket()) << support::Status.ErrorStatus;
    const test::ParsedPacket packet = test::ParsePacket(Packet());
    EXPECT_TRUE(packet.complete);
    EXPECT_EQ(packet.messages.size(), c.messagesKept);
  }
}

}  // namespace
}  // namespace vorkel::fidonet
