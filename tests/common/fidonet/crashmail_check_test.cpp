// Our packets and stored messages against a real tosser, CrashMail II, and its files against us.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/msg_header.h"
#include "common/fidonet/node_address.h"
#include "common/fidonet/packet_format.h"
#include "common/fidonet/packet_writer.h"
#include "common/fidonet/stored_message.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "fidonet_fixture.h"
#include "packet_parse.h"
#include "platform/posix/child_process.h"

namespace vorkel::fidonet {
namespace {

namespace fs = std::filesystem;
using support::Cfg;

// Runs the CrashMail II programs as child processes and checks the exchange in both directions.
// Our packet is tossed into an area, our stored message is scanned into a packet, and a packet
// from crashwrite is parsed here, then tossed and read back as a stored message. SetUp builds a CM
// folder whose prefs file names the inbound, outbound and message folders; a test puts its input
// there, runs a command and inspects the folders and the log. Without the programs installed the
// tests are skipped.
constexpr const char* kCrashMail = "/usr/bin/crashmail";
constexpr const char* kCrashWrite = "/usr/bin/crashwrite";

// CrashMail's node is 2:250/1 (sysop "Gate Sysop"); the gateway is 2:250/2 and has a point 3.
constexpr const char* kPrefs = R"(SYSOP "Gate Sysop"
LOGFILE "@CM/crashmail.log"
LOGLEVEL 6
DUPEFILE "@CM/crashmail.dupes" 200
DUPEMODE BAD
INBOUND "@CM/inb"
OUTBOUND "@CM/outb"
TEMPDIR "@CM/tmp"
CREATEPKTDIR "@CM/create"
PACKETDIR "@CM/pkt"
STATSFILE "@CM/crashmail.stats"
DEFAULTZONE 2
AKA 2:250/1
DOMAIN "FidoNet"
NODE 2:250/2 "" "SECRET"
NODE 2:250/2.3 "" ""
ROUTE "2:250/2.3" "2:250/2.3" 2:250/1
NETMAIL "NETMAIL" 2:250/1 MSG "@CM/msg/NETMAIL"
AREA "BAD" 2:250/1 MSG "@CM/msg/BAD"
AREA "TEST.AREA" 2:250/1 MSG "@CM/msg/TEST"
EXPORT 2:250/2
)";

class CrashMailCheckTest : public test::FidonetTest {
 protected:
  void SetUp() override {
    FidonetTest::SetUp();
    // A skip in SetUp returns at once and keeps the test body from running, so nothing below is
    // needed on such a machine.
    if (!fs::exists(kCrashMail) || !fs::exists(kCrashWrite)) {
      GTEST_SKIP() << "CrashMail II (Debian package crashmail) is not installed";
    }
    // These are the folders that kPrefs names.
    for (const char* dir :
         {"inb", "outb", "tmp", "create", "pkt", "msg/NETMAIL", "msg/TEST", "msg/BAD"}) {
      MakeDir(std::string("CM/") + dir);
    }
    std::string prefs = kPrefs;
    // Each pass searches from the start again, so the loop ends because the path put in does not
    // itself contain "@CM".
    for (std::size_t at; (at = prefs.find("@CM")) != std::string::npos;) {
      prefs.replace(at, 3, Path("CM"));
    }
    WriteFile("CM/crashmail.prefs", prefs);
  }

  // Runs a CrashMail II program with its output in CM/output.txt; returns its exit status.
  int RunTool(const char* program, std::vector<std::string> words) {
    // Appending keeps the output of all runs in one test together, so Log() can show the earlier
    // ones too.
    const int out = ::open(Path("CM/output.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    platform::ChildIo io;
    io.out = out;
    // Both streams share one descriptor, which keeps errors and normal output in the order they
    // were written.
    io.err = out;
    // By convention the first argument of a program is its own name.
    words.insert(words.begin(), program);
    const int status = platform::RunChild(words, io, false);
    ::close(out);
    return status;
  }
  int RunCrashMail(const std::string& command) {
    return RunTool(kCrashMail, {"SETTINGS", Path("CM/crashmail.prefs"), command});
  }

  // Every regular file under Root() + rel, sorted.
  std::vector<std::string> FilesUnder(const std::string& rel) {
    std::vector<std::string> found;
    std::error_code error;
    // With the error code, a folder that does not exist gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::recursive_directory_iterator(Path(rel), error)) {
      if (entry.is_regular_file()) found.push_back(entry.path().string());
    }
    // The order of a directory walk is unspecified. The sort is by text, so numbered names keep
    // their order while they have equally many digits: "10.msg" would come before "2.msg".
    std::sort(found.begin(), found.end());
    return found;
  }

  static std::string Slurp(const std::string& hostPath) {
    std::error_code error;
    const auto size = fs::file_size(hostPath, error);
    // A file whose size cannot be read gives an empty string, so the size checks in the tests
    // report it.
    std::string data(error ? 0 : size, '\0');
    FILE* file = std::fopen(hostPath.c_str(), "rb");
    if (file != nullptr) {
      // Cuts the string to what was really read, should that be less than the size asked for.
      data.resize(std::fread(data.data(), 1, data.size(), file));
      std::fclose(file);
    }
    return data;
  }

  void CopyInto(const std::string& from, const std::string& rel) {
    std::error_code error;
    fs::copy_file(from, Path(rel), fs::copy_options::overwrite_existing, error);
    // This ends the helper, not the test, which then fails again at its own checks for the missing
    // file.
    ASSERT_FALSE(error) << from;
  }

  // Joins CrashMail's own log with what the programs printed; tests search it and also show it
  // when a check fails.
  std::string Log() { return ReadFile("CM/crashmail.log") + ReadFile("CM/output.txt"); }
};

TEST_F(CrashMailCheckTest, TossesOurPacketIntoTheArea) {
  MakeDir("FIDOIN");
  Cfg.FidoInDir = Path("FIDOIN/");
  Cfg.UucpNode = "2:250/2";
  Cfg.GateNode = "2:250/1";
  // The password and the two nodes must agree with the AKA and NODE lines of kPrefs, or the "/
  // pw," check on the log fails.
  Cfg.PacketPassword = "SECRET";
  const struct {
    const char* from;
    const char* subject;
    const char* msgid;
    const char* body;
  } kMessages[] = {
      {"Ann Example", "First subject", "2:250/2 1A100000", "Line one\rLine two\r"},
      {"Bob Example", "Second subject", "2:250/2 2B100001", "Only line\r"},
  };
  for (const auto& m : kMessages) {
    MsgHeader header;
    // Nineteen characters with two blanks before the time; the same text must come back from the
    // stored message.
    SetField(header.dateTime, "23 Dec 26  10:00:00");
    SetField(header.toName, "All");
    SetField(header.fromName, m.from);
    SetField(header.subject, m.subject);
    PackedMessageHeader packed;
    packed.origNode = 2;
    packed.origNet = 250;
    packed.destNode = 1;
    packed.destNet = 250;
    // The AREA line in front makes this an echomail message. The \1 bytes start control lines, and
    // lines end in CR alone. The two MSGIDs differ, so the second message does not count as a
    // duplicate of the first.
    const std::string text = std::string("AREA:TEST.AREA\r\1MSGID: ") + m.msgid + "\r" + m.body +
                             "--- Vorkel 2.6\r * Origin: Test gate (2:250/2)\r"
                             "SEEN-BY: 250/2\r\1PATH: 250/2\r";
    AppendPacketMessage(packed, FieldBytes(header.dateTime), FieldBytes(header.toName),
                        FieldBytes(header.fromName), FieldBytes(header.subject), text);
  }
  // Must follow the last message and come before the copy, which takes the finished packet by the
  // name left in Fido.
  ASSERT_TRUE(FinishImportPacket());
  // CrashMail takes only eight-character packet names.
  CopyInto(Path("FIDOIN/VRKBUILD/") + Fido.CurrentPacketName, "CM/inb/0000vrk1.pkt");

  ASSERT_EQ(RunCrashMail("TOSS"), 0) << Log();
  const std::string log = Log();
  EXPECT_NE(log.find("Area TEST.AREA -- 2 messages"), std::string::npos) << log;
  EXPECT_NE(log.find("Bad messages:      0   Duplicate messages:      0"), std::string::npos);
  EXPECT_NE(log.find("/ pw,"), std::string::npos) << "the packet password was not accepted";
  // DUPEMODE BAD sends duplicates to this area as well, so an empty folder rules them out along
  // with bad messages.
  EXPECT_TRUE(FilesUnder("CM/msg/BAD").empty());
  EXPECT_TRUE(FilesUnder("CM/inb").empty()) << "the packet was not taken";

  const std::vector<std::string> stored = FilesUnder("CM/msg/TEST");
  // The loop below indexes two files, so a wrong count has to stop the test here.
  ASSERT_EQ(stored.size(), 2u);
  // Pairs file i with message i, which relies on the sorted list and on messages being stored in
  // packet order.
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(kMessages[i].from);
    const std::string data = Slurp(stored[i]);
    // Checked before decoding, because the header has a fixed size and the text is cut off right
    // behind it.
    ASSERT_GT(data.size(), kMsgHeaderSize);
    const MsgHeader header =
        DecodeMsgHeader(reinterpret_cast<const unsigned char*>(data.data()), data.size());
    EXPECT_EQ(FieldText(header.fromName), kMessages[i].from);
    EXPECT_EQ(FieldText(header.toName), "All");
    EXPECT_EQ(FieldText(header.subject), kMessages[i].subject);
    EXPECT_EQ(FieldText(header.dateTime), "23 Dec 26  10:00:00");
    const std::string text = data.substr(kMsgHeaderSize);
    EXPECT_NE(text.find(std::string("\1MSGID: ") + kMessages[i].msgid + "\r"), std::string::npos);
    // The CR in front and the tear line behind pin the body down: a lost, added or changed
    // character between them would break the match.
    EXPECT_NE(text.find(std::string("\r") + kMessages[i].body + "--- Vorkel 2.6\r"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(" * Origin: Test gate (2:250/2)\r"), std::string::npos);
  }
}

TEST_F(CrashMailCheckTest, ReadsOurStoredMessage) {
  MakeDir("NETMAIL");
  // Private + local, to the gateway's point: the point travels in TOPT.
  WriteStoredMessage("2:250/1", "2:250/2.3", 257, "Jane Roe", "Gate Sysop", "Hello there",
                     "Body line\rsecond line\r", Path("NETMAIL/"));
  ASSERT_EQ(support::Status.ErrorStatus, 0);
  // A copy, so the expected values below do not depend on what Fido.Header holds later.
  const MsgHeader written = Fido.Header;
  // Built again from the origin address, date and subject of the stored header; the exported text
  // must carry this same identifier.
  const std::string identifier =
      MakeMsgId(OriginAddress(written), FieldText(written.dateTime), FieldBytes(written.subject));
  // 1.msg is CrashMail's high-water mark and names are lower case on Linux.
  CopyInto(Path("NETMAIL/1.MSG"), "CM/msg/NETMAIL/2.msg");

  ASSERT_EQ(RunCrashMail("SCAN"), 0) << Log();
  const std::string log = Log();
  // The log shows the address with its point, so CrashMail has taken the 3 from the TOPT line.
  EXPECT_NE(log.find("from \"Gate Sysop\" to \"Jane Roe\" at 2:250/2.3"), std::string::npos) << log;
  const std::vector<std::string> out = FilesUnder("CM/outb");
  ASSERT_EQ(out.size(), 1u) << log;
  const test::ParsedPacket packet = test::ParsePacket(Slurp(out[0]));
  ASSERT_EQ(packet.messages.size(), 1u);
  // The packet header carries the point, while the message header further down has just net 250
  // and node 2.
  EXPECT_EQ(packet.header.destPoint, 3);
  const test::ParsedMessage& message = packet.messages[0];
  EXPECT_EQ(message.from, "Gate Sysop");
  EXPECT_EQ(message.to, "Jane Roe");
  EXPECT_EQ(message.subject, "Hello there");
  EXPECT_EQ(message.date, FieldBytes(written.dateTime));
  EXPECT_EQ(message.header.origNet, 250);
  EXPECT_EQ(message.header.origNode, 1);
  EXPECT_EQ(message.header.destNet, 250);
  EXPECT_EQ(message.header.destNode, 2);
  // Tests the private bit alone and leaves the other attributes open.
  EXPECT_EQ(message.header.attribute & 1, 1);  // private kept
  EXPECT_NE(message.text.find("\1TOPT 3\r"), std::string::npos);
  EXPECT_NE(message.text.find("\1MSGID: " + identifier + "\r"), std::string::npos);
  EXPECT_NE(message.text.find("Body line\rsecond line\r"), std::string::npos) << message.text;
}

TEST_F(CrashMailCheckTest, ReadsCrashWritePacketAndTossedMessage) {
  // The text goes in with LF line ends; the packet must hold it with CR instead.
  WriteFile("CM/text.txt", "Hello line one\nline two\n");
  ASSERT_EQ(
      RunTool(kCrashWrite, {"DIR", Path("CM/create"), "FROMNAME", "John Doe", "FROMADDR", "2:250/2",
                            "TONAME", "Gate Sysop", "TOADDR", "2:250/1", "SUBJECT",
                            "From crashwrite", "TEXT", Path("CM/text.txt"), "PASSWORD", "SECRET"}),
      0)
      << Log();
  const std::vector<std::string> made = FilesUnder("CM/create");
  // The first entry is used right below, so a missing packet has to end the test here.
  ASSERT_EQ(made.size(), 1u) << Log();
  const std::string data = Slurp(made[0]);
  const test::ParsedPacket packet = test::ParsePacket(data);
  const PacketHeader& h = packet.header;
  EXPECT_EQ(h.packetType, 2);
  // Point 0 is left out of the text, so the result is plain zone:net/node.
  EXPECT_EQ(FormatAddress(h.origZone, h.origNet, h.origNode, 0), "2:250/2");
  EXPECT_EQ(FormatAddress(h.destZone, h.destNet, h.destNode, 0), "2:250/1");
  // The header holds the zones in two places, and both pairs must agree.
  EXPECT_EQ(h.qOrigZone, 2);
  EXPECT_EQ(h.qDestZone, 2);
  EXPECT_EQ(FieldText(h.password), "SECRET");
  // Bit 0 of the capability word announces a type 2+ packet.
  EXPECT_EQ(h.capabilityWord & 1, 1);
  ASSERT_EQ(packet.messages.size(), 1u);
  EXPECT_TRUE(packet.complete);
  EXPECT_EQ(packet.messages[0].from, "John Doe");
  EXPECT_EQ(packet.messages[0].to, "Gate Sysop");
  EXPECT_EQ(packet.messages[0].subject, "From crashwrite");
  EXPECT_NE(packet.messages[0].text.find("Hello line one\rline two\r"), std::string::npos);

  // Tossed to CrashMail's own node, it becomes a stored message that we read.
  CopyInto(made[0], "CM/inb/" + fs::path(made[0]).filename().string());
  // The message is addressed to 2:250/1, CrashMail's own AKA, so it stays in the NETMAIL folder
  // and is not sent on.
  ASSERT_EQ(RunCrashMail("TOSS"), 0) << Log();
  const std::vector<std::string> stored = FilesUnder("CM/msg/NETMAIL");
  ASSERT_EQ(stored.size(), 1u) << Log();
  const fs::path path(stored[0]);
  std::string text;
  // Folder and name are passed separately, and the folder needs its final "/", which parent_path()
  // leaves off.
  ReadStoredMessage(path.parent_path().string() + "/", path.filename().string(), text);
  EXPECT_EQ(support::Status.ErrorStatus, 0);
  EXPECT_EQ(support::Status.StatusMessage, "");
  // ReadStoredMessage leaves the decoded header here and returns the text through its last
  // argument.
  const MsgHeader& m = Fido.Header;
  EXPECT_EQ(FieldText(m.fromName), "John Doe");
  EXPECT_EQ(FieldText(m.toName), "Gate Sysop");
  EXPECT_EQ(FieldText(m.subject), "From crashwrite");
  // Unlike the packet check above, this one includes the points: both must be 0 for the text to
  // end at the node.
  EXPECT_EQ(FormatAddress(m.origZone, m.origNet, m.origNode, m.origPoint), "2:250/2");
  EXPECT_EQ(FormatAddress(m.destZone, m.destNet, m.destNode, m.destPoint), "2:250/1");
  EXPECT_NE(text.find("Hello line one\rline two\r"), std::string::npos) << text;
}

}  // namespace
}  // namespace vorkel::fidonet
