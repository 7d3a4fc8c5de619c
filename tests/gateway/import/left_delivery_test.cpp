// What a killed run left in the packet work directory, finished by the next run exactly once.
#include "gateway/import/left_delivery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/packet_format.h"
#include "common/support/settings.h"
#include "intake_fixture.h"

namespace vorkel::test {
namespace {

// Sets up the files that a run stopped at a given moment leaves behind, calls FinishLeftDelivery
// and compares the directories afterwards. Echomail is left in FIDO/IN/VRKBUILD/ as a packet with
// its journal PACKET.JNL, netmail in NETMAIL/ as part files with VRKMAIL.JNL. The journal decides
// the outcome: what it records as finished is put in place and its article goes from UUCP/IN/,
// while unrecorded work is dropped and its article stays to be imported again. The fixture adds
// the netmail directory and helpers that make the packet header and the journal text.
class LeftDeliveryTest : public IntakeTest {
 protected:
  void SetUp() override {
    IntakeTest::SetUp();
    MakeDir("NETMAIL");
    support::Cfg.NetmailDir = Path("NETMAIL/");
  }
  // Net 234 and node 56 are 00EA and 0038 in hexadecimal, the digits of the bundle name
  // 00EA0038.WE1 in the cases.
  static std::string Header() {
    fidonet::PacketHeader header;
    header.destNet = 234;
    header.destNode = 56;
    header.packetType = 2;
    const auto bytes = fidonet::EncodePacketHeader(header);
    return std::string(bytes.begin(), bytes.end());
  }
  // A line holds the packet's length once the article's message is in it, then the article's name.
  // The line end matters: a last line without one, such as "71 VRK0", does not count as written.
  static std::string Journal(const std::vector<std::pair<std::size_t, std::string>>& lines) {
    std::string text;
    for (const auto& [length, name] : lines) text += std::to_string(length) + " " + name + "\n";
    return text;
  }
};

// With a journal line at first.size() and a PACKET.TMP that holds second, the packet is cut back
// to first and closed, so VRK002.D must stay in the spool. Without a journal line nothing is known
// to be complete, so the packet is dropped and VRK001.D stays.
TEST_F(LeftDeliveryTest, EachStopPointEndsWithEveryArticleDeliveredOnce) {
  const std::string header = Header();
  const std::string first = header + "first message;";
  const std::string second = first + "second message;";
  // A FidoNet packet ends with two NUL bytes, which the stopped run had not yet written to
  // PACKET.TMP.
  const std::string finished = first + std::string(2, '\0');
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> work;  // files of VRKBUILD/
    std::vector<std::string> spool;                         // articles still in UUCP/IN/
    std::vector<std::string> placed;                        // FIDO/IN/ afterwards
    std::string packet;                                     // FIDO/IN/VRK00001.PKT afterwards
    std::vector<std::string> spoolAfter;
  } kCases[] = {
      {"before any journal line", {{"PACKET.TMP", first}}, {"VRK001.D"}, {}, "", {"VRK001.D"}},
      {"after a message, before its journal line",
       {{"PACKET.TMP", second}, {"PACKET.JNL", Journal({{first.size(), "VRK001.D"}})}},
       {"VRK002.D"},
       {"VRK00001.PKT"},
       finished,
       {"VRK002.D"}},
      {"in the middle of a journal line",
       {{"PACKET.TMP", second}, {"PACKET.JNL", Journal({{first.size(), "VRK001.D"}}) + "71 VRK0"}},
       {"VRK002.D"},
       {"VRK00001.PKT"},
       finished,
       {"VRK002.D"}},
      {"after the journal line, before the article was deleted",
       {{"PACKET.TMP", first}, {"PACKET.JNL", Journal({{first.size(), "VRK001.D"}})}},
       {"VRK001.D", "VRK002.D"},
       {"VRK00001.PKT"},
       finished,
       {"VRK002.D"}},
      {"after the packet was named, before its journal was removed",
       {{"VRK00001.PKT", finished}, {"PACKET.JNL", Journal({{first.size(), "VRK001.D"}})}},
       {"VRK001.D"},
       {"VRK00001.PKT"},
       finished,
       {}},
      {"while the archiver ran",
       {{"VRK00001.PKT", finished}, {"00EA0038.WE1", "half a bundle"}, {"zi8Xk2", "its scratch"}},
       {},
       {"VRK00001.PKT"},
       finished,
       {}},
      {"after the packet went into its bundle, before the bundle was put in place",
       {{"00EA0038.WE1", "bundle"}},
       {},
       {"00EA0038.WE1"},
       "",
       {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    MakeDir("FIDO/IN/VRKBUILD");
    for (const auto& [name, bytes] : c.work) WriteFile("FIDO/IN/VRKBUILD/" + name, bytes);
    for (const std::string& name : c.spool) WriteFile("UUCP/IN/" + name, "article");
    importing::FinishLeftDelivery();
    // FilesIn lists regular files, so the VRKBUILD directory inside FIDO/IN/ does not show up
    // here.
    EXPECT_EQ(FilesIn("FIDO/IN/"), c.placed);
    if (!c.packet.empty()) {
      EXPECT_EQ(ReadFile("FIDO/IN/VRK00001.PKT"), c.packet);
    }
    EXPECT_TRUE(FilesIn("FIDO/IN/VRKBUILD/").empty());
    EXPECT_EQ(FilesIn("UUCP/IN/"), c.spoolAfter);
    EXPECT_EQ(fidonet::Fido.PacketLength, 0) << "the run starts a packet of its own";
  }
}

// Parts are written as .TMP and renamed to .MSG once the article is whole, so a reader of NETMAIL/
// does not see half an article. Before that point the parts are removed and the article stays;
// after it, the remaining renames are made and the article is deleted.
TEST_F(LeftDeliveryTest, NetmailPartsOfAStoppedRunAppearOnceOrNotAtAll) {
  const std::string journal = "0 VRK001.D 1.TMP\n0 VRK001.D 2.TMP\n";
  // A line starting with 0 names a part's file before that file is written; the line starting with
  // 1 says that the article's parts are whole.
  const std::string whole = journal + "1 VRK001.D\n";
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> netmail;  // files of NETMAIL/
    std::vector<std::string> after;                            // NETMAIL/ afterwards
    bool articleStays;
  } kCases[] = {
      {"while a part was written",
       {{"VRKMAIL.JNL", journal}, {"1.TMP", "part 1"}, {"2.TMP", "pa"}},
       {},
       true},
      {"after its journal line, before the part's file",
       {{"VRKMAIL.JNL", "0 VRK001.D 1.TMP\n"}},
       {},
       true},
      {"whole, before the renames",
       {{"VRKMAIL.JNL", whole}, {"1.TMP", "part 1"}, {"2.TMP", "part 2"}},
       {"1.MSG", "2.MSG"},
       false},
      {"between the renames",
       {{"VRKMAIL.JNL", whole}, {"1.MSG", "part 1"}, {"2.TMP", "part 2"}},
       {"1.MSG", "2.MSG"},
       false},
      {"renamed, before the article was deleted",
       {{"VRKMAIL.JNL", whole}, {"1.MSG", "part 1"}, {"2.MSG", "part 2"}},
       {"1.MSG", "2.MSG"},
       false},
      {"an earlier article's parts in place, another one's half written",
       {{"VRKMAIL.JNL", "0 VRK000.D 1.TMP\n1 VRK000.D\n0 VRK001.D 2.TMP\n"},
        {"1.MSG", "part 1"},
        {"2.TMP", "pa"}},
       {"1.MSG"},
       true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    for (const auto& [name, bytes] : c.netmail) WriteFile("NETMAIL/" + name, bytes);
    WriteFile("UUCP/IN/VRK001.D", "article");
    importing::FinishLeftDelivery();
    EXPECT_EQ(FilesIn("NETMAIL/"), c.after);
    // The cases that end with two files start with part 2 under either name, so its text shows
    // that the rename kept the contents.
    if (c.after.size() == 2) {
      EXPECT_EQ(ReadFile("NETMAIL/2.MSG"), "part 2");
    }
    EXPECT_EQ(Exists("UUCP/IN/VRK001.D"), c.articleStays);
  }
}

// WE1 is taken by a bundle that still waits for pickup, so the left one moves to WE2 and does not
// replace it.
TEST_F(LeftDeliveryTest, ALeftBundleIsPutInPlaceUnderTheNextFreeDigit) {
  MakeDir("FIDO/IN/VRKBUILD");
  WriteFile("FIDO/IN/00EA0038.WE1", "a bundle not yet picked up");
  WriteFile("FIDO/IN/VRKBUILD/00EA0038.WE1", "the stopped run's bundle");
  importing::FinishLeftDelivery();
  EXPECT_EQ(FilesIn("FIDO/IN/"), (std::vector<std::string>{"00EA0038.WE1", "00EA0038.WE2"}));
  EXPECT_EQ(ReadFile("FIDO/IN/00EA0038.WE2"), "the stopped run's bundle");
}

}  // namespace
}  // namespace vorkel::test
