// Stored messages: reading with the zone rules, writing, numbering and identifiers.
#include "common/fidonet/stored_message.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/msg_header.h"
#include "common/fidonet/node_address.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "fidonet_fixture.h"

namespace vorkel::fidonet {
namespace {

using support::Cfg;

// Keeps messages in a NETMAIL directory of its own. Tests either lay down raw files with
// WriteMessage or let WriteStoredMessage make them, then look at the text returned by
// ReadStoredMessage and at Fido.Header, which reading and writing both fill.
class StoredMessageTest : public test::FidonetTest {
 protected:
  void SetUp() override {
    FidonetTest::SetUp();
    MakeDir("NETMAIL");
    dir_ = Path("NETMAIL/");
    // The log goes to the test's root directory, where the tests read ERROR.LOG back to see which
    // notices were written.
    Cfg.LogDir = Root();
    Cfg.LogFile = "ERROR.LOG";
  }

  // A header addressed from 2:345/6 to 1:234/5 with the given points.
  static MsgHeader Addressed(int destZone, int destPoint = 0, int origPoint = 0) {
    MsgHeader header;
    SetField(header.fromName, "Sender");
    SetField(header.toName, "Recipient");
    header.destZone = destZone;
    header.destNet = 234;
    header.destNode = 5;
    header.destPoint = destPoint;
    header.origZone = 2;
    header.origNet = 345;
    header.origNode = 6;
    header.origPoint = origPoint;
    return header;
  }

  // Puts the text straight after the 190 header bytes and adds no CR or NUL, so a case decides for
  // itself how its file ends.
  void WriteMessage(const std::string& name, const MsgHeader& header, const std::string& text) {
    const auto bytes = EncodeMsgHeader(header);
    WriteFile("NETMAIL/" + name, std::string(bytes.begin(), bytes.end()) + text);
  }

  std::string dir_;
};

TEST_F(StoredMessageTest, IntlLineSetsBothAddressesAndTheirPoints) {
  // INTL names the destination first and the origin second. FMPT then gives the origin's point and
  // TOPT the destination's, so the fourth case reads 4:3/4.7 and 3:1/2.9. Points 300 and 1000 are
  // out of range and end as 0.
  const struct {
    const char* text;
    const char* destination;
    const char* origin;
  } kCases[] = {
      {"\1INTL 1:234/5 2:345/6\rBody\r", "1:234/5", "2:345/6"},
      {"\1INTL 1:234/5 2:345/6\nBody\n", "1:234/5", "2:345/6"},  // LF when there is no CR
      {"\1INTL 1:234/5 2:345/6", "1:234/5", "2:345/6"},          // at the very end
      {"\1INTL 3:1/2 4:3/4\r\1FMPT 7\r\1TOPT 9\rBody\r", "3:1/2.9", "4:3/4.7"},
      {"\1INTL 1:2/3.300 1:2/4\r", "1:2/3", "1:2/4"},  // a point above 255 becomes 0
      {"\1INTL 1:2/3 1:2/4\r\1TOPT 1000\r", "1:2/3", "1:2/4"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // The header's zone 9 and its points 3 and 4 appear as zone or point in none of the expected
    // addresses, so a header value that survived the INTL line would show.
    WriteMessage("1.MSG", Addressed(9, 3, 4), c.text);
    std::string text;
    ReadStoredMessage(dir_, "1.MSG", text);
    EXPECT_EQ(support::Status.ErrorStatus, 0);
    EXPECT_EQ(text, c.text);
    const MsgHeader& h = Fido.Header;
    EXPECT_EQ(FormatAddress(h.destZone, h.destNet, h.destNode, h.destPoint), c.destination);
    EXPECT_EQ(FormatAddress(h.origZone, h.origNet, h.origNode, h.origPoint), c.origin);
    EXPECT_EQ(FieldText(h.toName), "Recipient");
  }
}

TEST_F(StoredMessageTest, MsgIdZoneReroutesAndIsLoggedAboveLevelTwo) {
  for (int level : {1, 3}) {
    SCOPED_TRACE(level);
    Cfg.LogLevel = level;
    // Emptied for each level, so that a line logged in one round cannot answer for another.
    WriteFile("ERROR.LOG", "");
    WriteMessage("1.MSG", Addressed(1, 3, 4), "\1MSGID: 2:345/6 12345678\rText\r");
    std::string text;
    ReadStoredMessage(dir_, "1.MSG", text);
    // The header says zone 1 and the identifier starts with 2:, so the destination becomes
    // 2:234/5. Net and node stay as they were, and the change is made at both log levels; only the
    // log line depends on the level.
    EXPECT_EQ(Fido.Header.destZone, 2);
    EXPECT_EQ(Fido.Header.origZone, 2);
    EXPECT_EQ(Fido.Header.destPoint, 0);  // no INTL: both points 0
    EXPECT_EQ(Fido.Header.origPoint, 0);
    const bool logged = ReadFile("ERROR.LOG").find("< Route changed from: 1:234/5 To: 2:234/5 >") !=
                        std::string::npos;
    EXPECT_EQ(logged, level == 3);
  }
}

TEST_F(StoredMessageTest, MsgIdWithoutAZoneNumberLeavesTheZone) {
  // An Internet-style identifier carries no zone; reading it as zone 0 would misroute.
  WriteMessage("1.MSG", Addressed(1), "\1MSGID: <abc@example.com> 1234\rText\r");
  std::string text;
  ReadStoredMessage(dir_, "1.MSG", text);
  EXPECT_EQ(Fido.Header.destZone, 1);
  EXPECT_EQ(support::Status.StatusMessage, "");
}

TEST_F(StoredMessageTest, ImplausibleZoneIsReportedNotCorrected) {
  // Zone 1000 still passes and 1001 does not, so the upper limit is inclusive. Zone 0 is reported
  // as well, and in all three cases the header keeps the zone it had.
  const struct {
    int zone;
    const char* message;
  } kCases[] = {{0, "< 0:234/5 May be an invalid zone! >"},
                {1001, "< 1001:234/5 May be an invalid zone! >"},
                {1000, ""}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.zone);
    // A notice stays in StatusMessage until something clears it, and the case for zone 1000
    // expects none.
    support::Status.StatusMessage.clear();
    WriteMessage("1.MSG", Addressed(c.zone), "Text\r");
    std::string text;
    ReadStoredMessage(dir_, "1.MSG", text);
    EXPECT_EQ(Fido.Header.destZone, c.zone);
    EXPECT_EQ(support::Status.StatusMessage, c.message);
  }
  // Above level 2 the message goes to the log, which clears it.
  Cfg.LogLevel = 3;
  WriteMessage("1.MSG", Addressed(0), "Text\r");
  std::string text;
  ReadStoredMessage(dir_, "1.MSG", text);
  EXPECT_EQ(support::Status.StatusMessage, "");
  EXPECT_NE(ReadFile("ERROR.LOG").find("< 0:234/5 May be an invalid zone! >"), std::string::npos);
}

TEST_F(StoredMessageTest, ShortOrMissingFilesKeepWhatTheyCannotReplace) {
  // Zone 0 and point 300 are chosen because the checks would act on both: the zone would be
  // reported and the point set to 0. If they come through untouched, the checks did not run.
  const auto full = EncodeMsgHeader(Addressed(0, 300));
  // Exactly 190 bytes: header read, text untouched, no zone or point checks.
  WriteFile("NETMAIL/1.MSG", std::string(full.begin(), full.end()));
  std::string text = "previous";
  ReadStoredMessage(dir_, "1.MSG", text);
  EXPECT_EQ(text, "previous");
  EXPECT_EQ(Fido.Header.destPoint, 300);
  EXPECT_EQ(support::Status.StatusMessage, "");

  // 40 bytes: cut inside the to name; the rest of the header reads as zeros.
  WriteFile("NETMAIL/2.MSG", std::string(full.begin(), full.begin() + 40));
  // The from name fills bytes 0 to 35, so 40 bytes leave four for the to name, which gives "Reci".
  ReadStoredMessage(dir_, "2.MSG", text);
  EXPECT_EQ(FieldText(Fido.Header.fromName), "Sender");
  EXPECT_EQ(FieldText(Fido.Header.toName), "Reci");
  EXPECT_EQ(Fido.Header.destNet, 0);

  // Missing: the status, and the header as it was.
  ReadStoredMessage(dir_, "9.MSG", text);
  EXPECT_EQ(support::Status.ErrorStatus, 53);
  // The header still comes from 2.MSG: a file that cannot be opened must not clear what the last
  // successful read left.
  EXPECT_EQ(FieldText(Fido.Header.fromName), "Sender");
  EXPECT_EQ(text, "previous");
}

TEST_F(StoredMessageTest, GarbageInEveryFieldIsReadWithoutOverrun) {
  // The fixed seed gives the same bytes on every run, so a failing round can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    std::string bytes(190 + random() % 400, '\0');
    for (char& c : bytes) c = static_cast<char>(random() % 256);
    // Random bytes would hardly ever form a control line. Planting the start of one at the first
    // text byte leads the parser into garbage where it expects addresses.
    if (round % 2 == 0) bytes.replace(190, 6, "\1INTL ");
    if (round % 3 == 0) bytes.replace(200, 7, "\1MSGID:");
    WriteFile("NETMAIL/1.MSG", bytes);
    std::string text;
    ReadStoredMessage(dir_, "1.MSG", text);
    ASSERT_EQ(support::Status.ErrorStatus, 0);
    EXPECT_EQ(text, bytes.substr(190));
    // Without a NUL in its 36 bytes the name takes the whole field, so 36 is the limit here and
    // not 35.
    EXPECT_LE(FieldText(Fido.Header.fromName).size(), 36u);
    EXPECT_GE(Fido.Header.destPoint, 0);
    EXPECT_LE(Fido.Header.destPoint, 255);
    EXPECT_LE(Fido.Header.origPoint, 255);
  }
}

// A real tosser's file: garbage after every field's NUL, the point in a FMPT line.
TEST_F(StoredMessageTest, ReadsAMessageCrashMailStored) {
  std::ifstream in(std::string(VORKEL_SOURCE_DIR) + "/tests/data/msg/crashmail-point-netmail.msg",
                   std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A data file that could not be opened leaves the string empty; stopping here tells that apart
  // from a parsing error.
  ASSERT_GT(bytes.size(), 190u);
  WriteFile("NETMAIL/2.MSG", bytes);
  std::string text;
  ReadStoredMessage(dir_, "2.MSG", text);
  EXPECT_EQ(support::Status.ErrorStatus, 0);
  EXPECT_EQ(support::Status.StatusMessage, "");
  const MsgHeader& h = Fido.Header;
  EXPECT_EQ(FieldText(h.fromName), "Point User");
  EXPECT_EQ(FieldText(h.toName), "Gate Sysop");
  EXPECT_EQ(FieldText(h.subject), "From a point");
  EXPECT_EQ(FieldText(h.dateTime), "23 Dec 26  13:08:10");
  EXPECT_EQ(FormatAddress(h.origZone, h.origNet, h.origNode, h.origPoint), "2:250/2.5");
  EXPECT_EQ(FormatAddress(h.destZone, h.destNet, h.destNode, h.destPoint), "2:250/1");
  // The 25 bytes are two lines with their CRs, 14 + 1 + 8 + 1, and the closing NUL, which reading
  // keeps as part of the text.
  EXPECT_EQ(text.substr(text.size() - 25), std::string("Hello line one\rline two\r\0", 25));
}

TEST_F(StoredMessageTest, WrittenMessageIsByteExact) {
  // The arguments run origin, destination, attribute, to, from, subject, text, directory. The to
  // name comes before the from name here, while the file stores the from name first.
  WriteStoredMessage("2:250/1", "2:250/2.3", 257, "Jane Roe  ", "Gate Sysop", "Hi", "Body", dir_);
  const std::string file = ReadFile("NETMAIL/1.MSG");
  ASSERT_GT(file.size(), 190u);
  // Mind the order of the addresses: the destination node stands before the origin node, but the
  // origin net before the destination net. The table accounts for all 190 header bytes.
  const test::LayoutField kFields[] = {
      {"from name", 0, test::Padded("Gate Sysop", 36)},
      {"to name", 36, test::Padded("Jane Roe", 36)},  // trailing blanks dropped
      {"subject", 72, test::Padded("Hi", 72)},
      {"date and time", 144, test::Padded("23 Dec 26  10:00:00", 20)},
      {"times read", 164, test::Le16(0)},
      {"destination node", 166, test::Le16(2)},
      {"origin node", 168, test::Le16(1)},
      {"cost", 170, test::Le16(0)},
      {"origin net", 172, test::Le16(250)},
      {"destination net", 174, test::Le16(250)},
      {"destination zone", 176, test::Le16(2)},
      {"origin zone", 178, test::Le16(2)},
      {"destination point", 180, test::Le16(3)},
      {"origin point", 182, test::Le16(0)},
      {"reply to", 184, test::Le16(0)},
      {"attribute", 186, test::Le16(257)},
      {"next reply", 188, test::Le16(0)},
  };
  test::ExpectLayout(file, kFields, std::size(kFields));
  // "Hi" adds up to 177 = B1; the time is 10:00:00.  INTL stays as given; the point goes in TOPT.
  EXPECT_EQ(
      file.substr(190),
      std::string("\1INTL 2:250/2.3 2:250/1\r\1TOPT 3\r\1MSGID: 2:250/1 B1100000\rBody\r") + '\0');
  // Writing leaves the new message's header in Fido.Header, with the blanks already dropped from
  // the name.
  EXPECT_EQ(FieldText(Fido.Header.toName), "Jane Roe");
}

TEST_F(StoredMessageTest, PointsGoInFmptAndTopt) {
  const struct {
    const char* origin;
    const char* destination;
    const char* lines;
  } kCases[] = {
      {"1:2/3", "1:2/4", "\1INTL 1:2/4 1:2/3\r\1MSGID"},
      {"1:2/3.5", "1:2/4", "\1INTL 1:2/4 1:2/3.5\r\1FMPT 5\r\1MSGID"},
      {"1:2/3.5", "1:2/4.6", "\1INTL 1:2/4.6 1:2/3.5\r\1FMPT 5\r\1TOPT 6\r\1MSGID"},
  };
  int number = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.origin);
    WriteStoredMessage(c.origin, c.destination, 0, "To", "From", "Subj", "Text\r", dir_);
    std::string text;
    // The directory starts empty, so the messages are numbered 1, 2 and 3, and counting along
    // finds the one just written.
    ReadStoredMessage(dir_, std::to_string(++number) + ".MSG", text);
    // rfind with position 0 can match only at the start of the text, so this asks whether the text
    // begins with these lines and whether MSGID follows with no other line between.
    EXPECT_EQ(text.rfind(c.lines, 0), 0u) << text;
    EXPECT_EQ(text.find("Text\r\r"), std::string::npos);  // no second CR after one given
    // Reading our own message back gives the addresses written.
    const MsgHeader& h = Fido.Header;
    EXPECT_EQ(FormatAddress(h.origZone, h.origNet, h.origNode, h.origPoint), c.origin);
    EXPECT_EQ(FormatAddress(h.destZone, h.destNet, h.destNode, h.destPoint), c.destination);
    // 35 is 1 + 2 + 32, one bit for each of the three flags. An attribute other than 0, such as
    // the 257 used above, is stored as given.
    EXPECT_EQ(h.attribute, 35);  // 0 is written as Pvt, Csh, Trs
  }
}

TEST_F(StoredMessageTest, NextNumberAboveTheHighestAndFieldsCut) {
  for (const char* name : {"1.MSG", "2.MSG", "10.MSG"})
    WriteFile(std::string("NETMAIL/") + name, "x");
  const std::string longName(40, 'n');
  // The explicit length 7 carries the NUL and "junk" into the call. The name must end at the NUL,
  // with the rest of its field zero.
  WriteStoredMessage("1:2/3", "1:2/4", 0, std::string("To\0junk", 7), longName,
                     std::string(80, 's'), "", dir_);
  ASSERT_TRUE(Exists("NETMAIL/11.MSG"));
  const std::string file = ReadFile("NETMAIL/11.MSG");
  // A field keeps its last byte for the NUL, so 40 characters are cut to 35 and the subject's 80
  // to 71. The number before that is compared as a number: 10 counts above 2, which gives 11.
  EXPECT_EQ(file.substr(0, 36), test::Padded(std::string(35, 'n'), 36));
  EXPECT_EQ(file.substr(36, 36), test::Padded("To", 36));
  EXPECT_EQ(file.substr(72, 72), test::Padded(std::string(71, 's'), 72));
  // An empty text still ends with CR and NUL after the control lines.
  EXPECT_EQ(file.substr(file.size() - 2), std::string("\r\0", 2));
}

TEST_F(StoredMessageTest, MakeMsgIdTakesSubjectSumAndTime) {
  MsgHeader header;
  header.origZone = 1;
  header.origNet = 234;
  header.origNode = 56;
  header.origPoint = 7;
  const std::string origin = OriginAddress(header);
  EXPECT_EQ(origin, "1:234/56.7");
  // 71 "A" and one "-": 4660, hexadecimal 1234.
  const std::string subject = std::string(71, 'A') + "-";
  // Of the sum 1234 only the last two hexadecimal digits, 34, are used. The digits of the time
  // follow without colons, 140509, which makes eight in all.
  EXPECT_EQ(MakeMsgId(origin, "21 Dec 94  14:05:09", subject), "1:234/56.7 34140509");
  // A sum below 16 gets 16 added; short fields do not overrun.
  EXPECT_EQ(MakeMsgId(origin, "21 Dec 94  14:05:09", std::string(72, '\0')), "1:234/56.7 10140509");
  // The sum 15 becomes 31, which is 1F. "21 Dec" ends before the place of the time, so no digits
  // follow.
  EXPECT_EQ(MakeMsgId(origin, "21 Dec", "\x0F"), "1:234/56.7 1F");
}

TEST_F(StoredMessageTest, HashMsgIdTakesTheFnv1aHashOfItsKey) {
  // Published FNV-1a 32-bit values; the serial is always eight digits, leading zeros kept.
  const struct {
    const char* key;
    const char* identifier;
  } kCases[] = {
      {"", "2:250/99 811C9DC5"}, {"a", "2:250/99 E40C292C"}, {"foobar", "2:250/99 BF9CF968"}};
  // An empty key leaves the hash at its starting value 811C9DC5, so it still gives a complete
  // identifier.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(HashMsgId("2:250/99", c.key), c.identifier);
  }
}

}  // namespace
}  // namespace vorkel::fidonet
