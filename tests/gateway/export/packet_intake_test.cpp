// Reading the scratch directory's packets: what each message hands on, the password, the
// packet's fate and the packets that are no packets.
#include "gateway/export/packet_intake.h"

#include <gtest/gtest.h>

#include "common/support/run_end.h"
#include "common/support/status.h"
#include "intake_fixture.h"
#include "platform/dos_status.h"

namespace vorkel::test {
namespace {

using exporting::PacketTally;
using exporting::StepResult;

// The tests put packets in the scratch directory, let ReadPackets run over it, and then compare
// what the step recorded with the files that are left.
class PacketIntakeTest : public IntakeTest {
 protected:
  void WritePacket(const std::string& name, const std::string& bytes) {
    WriteFile("GATE/SCRATCH/" + name, bytes);
  }
  // Records the messages, tallies and ended packets that ReadPackets hands on. A test that needs a
  // refusal or a failure sets its `forward` function; otherwise messages pass.
  RecordingStep step;
};

TEST_F(PacketIntakeTest, EachMessageComesWithItsHeaderAndTheReadPacketIsDeleted) {
  TestMessage first;
  TestMessage second;
  // Net, node, names, time and text are set apart from the first message's, so a header carried
  // over from one message to the next would show.
  second.origNet = 251;
  second.origNode = 3;
  second.destNet = 252;
  second.destNode = 4;
  second.from = "Bob Example";
  second.to = "Carl";
  second.subject = "Re: Hello";
  second.dateTime = "24 Dec 26  08:00:01";
  second.text = "AREA:OTHER\rLine one\rLine two\r";
  WritePacket("0001.PKT", PacketBytes("", {first, second}));
  exporting::ReadPackets(step);
  ASSERT_EQ(step.converted.size(), 2u);
  const HandedMessage& m = step.converted[1];
  EXPECT_EQ(m.from, "Bob Example");
  EXPECT_EQ(m.to, "Carl");
  EXPECT_EQ(m.subject, "Re: Hello");
  EXPECT_EQ(m.dateTime, "24 Dec 26  08:00:01");
  EXPECT_EQ(m.text, "AREA:OTHER\rLine one\rLine two\r");
  // A packed message holds net and node but neither zone nor point, so the 2 and the 0 cannot come
  // from the message's own header.
  EXPECT_EQ(std::vector<int>({m.origZone, m.origNet, m.origNode, m.origPoint}),
            std::vector<int>({2, 251, 3, 0}));
  EXPECT_EQ(std::vector<int>({m.destZone, m.destNet, m.destNode, m.destPoint}),
            std::vector<int>({2, 252, 4, 0}));
  EXPECT_EQ(step.converted[0].text, first.text);
  EXPECT_EQ(step.forwarded, 2);
  EXPECT_EQ(step.ended, std::vector<std::string>{"0001.PKT"});
  ASSERT_EQ(step.tallies.size(), 1u);
  EXPECT_EQ(step.tallies[0].read, 2);
  EXPECT_EQ(step.tallies[0].passed, 2);
  EXPECT_TRUE(Names("GATE/SCRATCH/").empty());
}

// The files are written out of order to show that sorting, not arrival, decides. NOTAPKT.TXT holds
// a valid packet too, and is left alone because of its extension.
TEST_F(PacketIntakeTest, PacketsAreReadInSortedOrderWhateverBroughtThem) {
  for (const char* name : {"B0000001.PKT", "0000FFFF.PKT", "A1234567.PKT", "NOTAPKT.TXT"}) {
    TestMessage m;
    m.subject = name;
    WritePacket(name, PacketBytes("", {m}));
  }
  exporting::ReadPackets(step);
  EXPECT_EQ(step.ended, (std::vector<std::string>{"0000FFFF.PKT", "A1234567.PKT", "B0000001.PKT"}));
  ASSERT_EQ(step.converted.size(), 3u);
  EXPECT_EQ(step.converted[0].subject, "0000FFFF.PKT");
  EXPECT_EQ(Names("GATE/SCRATCH/"), std::vector<std::string>{"NOTAPKT.TXT"});
}

TEST_F(PacketIntakeTest, PacketsBeyondOneListingWaitForTheNextRun) {
  // MaxDim limits the listing to two names, so the third packet is neither read nor deleted in
  // this run.
  support::Cfg.MaxDim = 2;
  for (const char* name : {"0001.PKT", "0002.PKT", "0003.PKT"}) {
    WritePacket(name, PacketBytes("", {TestMessage{}}));
  }
  exporting::ReadPackets(step);
  // The listing holds the first two the directory gives, read in sorted order.
  ASSERT_EQ(step.ended.size(), 2u);
  EXPECT_LT(step.ended[0], step.ended[1]);
  // Which packet waits depends on the directory's order, so the test joins the one left with the
  // two read. All three names, once each, show that none was lost or read twice.
  std::vector<std::string> all = Names("GATE/SCRATCH/");
  ASSERT_EQ(all.size(), 1u);
  all.insert(all.end(), step.ended.begin(), step.ended.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<std::string>{"0001.PKT", "0002.PKT", "0003.PKT"}));
  EXPECT_TRUE(support::Status.StatusMessage.empty()) << "the run goes on";
}

// Text without its closing NUL makes a packet not compliant, while a missing end marker or stray
// bytes after it do no harm. Cutting 2 bytes takes the end marker alone; cutting 4 takes the NUL
// as well. A message read before the damage has already been handed on, so the packet cut inside
// its second message gives 1 and still becomes 0001.BAD.
TEST_F(PacketIntakeTest, PacketsThatHoldNoWholeMessage) {
  const std::string two = PacketBytes("", {TestMessage{}, TestMessage{}});
  const std::string one = PacketBytes("", {TestMessage{}});
  const std::string header = PacketBytes("", {}, false);
  const struct {
    const char* what;
    std::string bytes;
    std::size_t handed;
    std::vector<std::string> left;  // in the scratch directory afterwards
    bool notCompliant;
  } kCases[] = {
      {"0 bytes", "", 0, {"0001.BAD"}, true},
      {"57 bytes", header.substr(0, 57), 0, {"0001.BAD"}, true},
      {"a header alone", header, 0, {}, false},
      {"a header and the end marker", header + std::string(2, '\0'), 0, {}, false},
      {"cut inside the second message", two.substr(0, two.size() - 8), 1, {"0001.BAD"}, true},
      {"no terminator at all", one.substr(0, one.size() - 4), 0, {"0001.BAD"}, true},
      {"a remainder shorter than a packed header", one + "xyz", 1, {}, false},
      {"no end marker", one.substr(0, one.size() - 2), 1, {}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A new tree and an empty step for each case: the directory and the records are compared
    // exactly, so anything left from the case before would fail the next.
    Fresh();
    step = {};
    WritePacket("0001.PKT", c.bytes);
    exporting::ReadPackets(step);
    EXPECT_EQ(step.converted.size(), c.handed);
    EXPECT_EQ(Names("GATE/SCRATCH/"), c.left);
    // Comparing with the flag also checks that the line is absent for the packets that are
    // accepted.
    EXPECT_EQ(Logged("< " + Path("GATE/SCRATCH/") + "0001.PKT Not FTS compliant >"),
              c.notCompliant);
    EXPECT_TRUE(support::Status.StatusMessage.empty()) << "the run goes on";
  }
}

// A damaged packet costs the run nothing but itself. It never reaches the step's record of ended
// packets, and its bytes are kept unchanged under the new name.
TEST_F(PacketIntakeTest, ANotCompliantPacketIsSetAsideAndTheNextIsRead) {
  const std::string one = PacketBytes("", {TestMessage{}});
  WritePacket("0001.PKT", one.substr(0, one.size() - 5));
  WritePacket("0002.PKT", one);
  exporting::ReadPackets(step);
  EXPECT_EQ(step.ended, std::vector<std::string>{"0002.PKT"});
  EXPECT_EQ(Names("GATE/SCRATCH/"), std::vector<std::string>{"0001.BAD"});
  EXPECT_EQ(ReadFile("GATE/SCRATCH/0001.BAD"), one.substr(0, one.size() - 5));
}

TEST_F(PacketIntakeTest, ATextLongerThanAChunkComesWhole) {
  TestMessage m;
  m.text = "AREA:TEST\r";
  // Numbered lines make a lost, repeated or swapped chunk visible. The short second message shows
  // that reading goes on at the right byte after the long text.
  for (int i = 0; m.text.size() < 5000; ++i) m.text += "line " + std::to_string(i) + " of text\r";
  WritePacket("0001.PKT", PacketBytes("", {m, TestMessage{}}));
  exporting::ReadPackets(step);
  ASSERT_EQ(step.converted.size(), 2u);
  EXPECT_EQ(step.converted[0].text, m.text);
  EXPECT_EQ(step.converted[1].text, TestMessage{}.text);
}

// An empty setting accepts any packet, and case is ignored. The comparison covers the whole field,
// so PWEXTRA8 does not pass for PW although it begins with it. The log shows one asterisk for each
// character, 5 for WRONG against 6 for SECRET.
TEST_F(PacketIntakeTest, ThePacketPassword) {
  const struct {
    const char* configured;
    const char* packet;
    int forwarded;
    const char* message;  // logged; empty: none
    std::vector<std::string> left;
  } kCases[] = {
      {"", "ANY", 3, "", {}},
      {"SECRET", "SECRET", 3, "", {}},
      {"SECRET", "secret", 3, "", {}},
      {"SECRET", "WRONG", 0, "< Packet password `*****' does not match `******'! >", {"0001.SEC"}},
      {"SECRET", "", 0, "< Packet password `' does not match `******'! >", {"0001.SEC"}},
      {"PW", "PWEXTRA8", 0, "< Packet password `********' does not match `**'! >", {"0001.SEC"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.configured) + " / " + c.packet);
    Fresh();
    step = {};
    support::Cfg.PacketPassword = c.configured;
    WritePacket("0001.PKT", PacketBytes(c.packet, {TestMessage{}, TestMessage{}, TestMessage{}}));
    exporting::ReadPackets(step);
    EXPECT_EQ(step.forwarded, c.forwarded);
    // The refusal comes after the first message is converted and before it is forwarded, and the
    // two messages behind it are not read.
    EXPECT_EQ(step.converted.size(), c.forwarded == 0 ? 1u : 3u) << "converted, then refused";
    EXPECT_EQ(Names("GATE/SCRATCH/"), c.left);
    const std::string log = ReadFile("GATE/ERROR.LOG");
    if (*c.message != '\0') {
      EXPECT_TRUE(Logged(c.message)) << log;
      EXPECT_TRUE(Logged("0001.PKT Has problems - Renamed to: 0001.SEC")) << log;
      EXPECT_EQ(step.tallies.at(0).problems, 1);
    }
    if (*c.packet != '\0') {
      EXPECT_EQ(log.find(c.packet), std::string::npos) << "never in clear";
    }
    // Searching for an empty string finds it at position 0, so the case without a configured
    // password expects 0 where the others expect no match.
    EXPECT_EQ(log.find(c.configured), *c.configured == '\0' ? 0 : std::string::npos);
  }
}

// A packet is set aside when its problems outnumber its local-only refusals. With 2 of 2 it is
// deleted like a fully exported one; with 2 problems and 1 local-only, one real problem is left
// and the packet becomes 0001.DUP.
TEST_F(PacketIntakeTest, WhatThePacketComesTo) {
  const struct {
    const char* what;
    int problems, localOnly;
    const char* extension;
    std::vector<std::string> left;
    const char* logged;  // empty: nothing logged
  } kCases[] = {
      {"all exported", 0, 0, "BAD", {}, ""},
      {"only local-only refusals", 2, 2, "BAD", {}, ""},
      {"a blocked sender",
       1,
       0,
       "TWT",
       {"0001.TWT"},
       "0001.PKT Has problems - Renamed to: 0001.TWT"},
      {"no newsgroup", 1, 0, "RTE", {"0001.RTE"}, "0001.PKT Has problems - Renamed to: 0001.RTE"},
      {"a duplicate", 2, 1, "DUP", {"0001.DUP"}, "0001.PKT Has problems - Renamed to: 0001.DUP"},
      {"a problem without reason",
       1,
       0,
       "BAD",
       {"0001.BAD"},
       "0001.PKT Has problems - Renamed to: 0001.BAD"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fresh();
    step = {};
    step.forward = [&](PacketTally& tally) {
      tally.problems = c.problems;
      tally.localOnly = c.localOnly;
      // The extension is set just when there is a problem, as a reason for refusal would set it;
      // BAD stands for a problem that gave no reason.
      if (c.problems != 0) tally.rejectionExtension = c.extension;
      return StepResult::kDone;
    };
    WritePacket("0001.PKT", PacketBytes("", {TestMessage{}}));
    exporting::ReadPackets(step);
    EXPECT_EQ(Names("GATE/SCRATCH/"), c.left);
    if (*c.logged != '\0') {
      EXPECT_TRUE(Logged(c.logged)) << ReadFile("GATE/ERROR.LOG");
    } else {
      // No log file at all is expected, which is stricter than looking for one missing line.
      EXPECT_FALSE(Exists("GATE/ERROR.LOG"));
    }
    EXPECT_TRUE(support::Status.PendingLogLine.empty()) << "written";
  }
}

// Setting aside must not overwrite a file from an earlier run. The packet keeps its .PKT name
// instead, the clash is logged, and the run is not ended.
TEST_F(PacketIntakeTest, AnAsideNameThatIsTakenKeepsThePacket) {
  step.forward = [](PacketTally& tally) {
    ++tally.problems;
    tally.rejectionExtension = "TWT";
    return StepResult::kDone;
  };
  WritePacket("0001.PKT", PacketBytes("", {TestMessage{}}));
  WriteFile("GATE/SCRATCH/0001.TWT", "earlier");
  exporting::ReadPackets(step);
  EXPECT_EQ(Names("GATE/SCRATCH/"), (std::vector<std::string>{"0001.PKT", "0001.TWT"}));
  EXPECT_TRUE(Logged("< " + Path("GATE/SCRATCH/") + "0001.TWT  Presently exists! >"));
  EXPECT_TRUE(support::Status.StatusMessage.empty());
}

// Unlike a refusal, a failed write ends the run at once, because going on would delete packets
// whose messages were not exported. The step's own message is kept as the reason; when it gives
// none, the intake names the packet it kept.
TEST_F(PacketIntakeTest, AMessageThatCannotBeWrittenKeepsItsPacketAndEndsTheRun) {
  const struct {
    const char* stepMessage;  // empty: the intake says why the run ends
  } kCases[] = {{"< /spool/0001.DAT Disk full! >"}, {""}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stepMessage);
    Fresh();
    const std::string final =
        *c.stepMessage != '\0' ? std::string(c.stepMessage)
                               : "< " + Path("GATE/SCRATCH/") + "0001.PKT Kept for the next run! >";
    step = {};
    step.forward = [&](PacketTally& tally) {
      // The first message passes and the second fails, which leaves a third in the packet and the
      // whole of 0002.PKT to prove that nothing more is read. The failing call counts too, hence 2
      // forwarded.
      if (tally.passed == 1) {
        support::Status.StatusMessage = c.stepMessage;
        return StepResult::kFailed;
      }
      ++tally.passed;
      return StepResult::kDone;
    };
    const std::string bytes = PacketBytes("", {TestMessage{}, TestMessage{}, TestMessage{}});
    WritePacket("0001.PKT", bytes);
    WritePacket("0002.PKT", bytes);
    EXPECT_THROW(exporting::ReadPackets(step), support::RunEnded);
    EXPECT_EQ(step.forwarded, 2) << "nothing read after the failure";
    EXPECT_TRUE(step.ended.empty());
    EXPECT_EQ(Names("GATE/SCRATCH/"), (std::vector<std::string>{"0001.PKT", "0002.PKT"}));
    EXPECT_EQ(ReadFile("GATE/SCRATCH/0001.PKT"), bytes);
    EXPECT_EQ(support::Status.StatusMessage, final);
    // The reason is still pending here, not yet written to the log, when the exception leaves
    // ReadPackets.
    EXPECT_EQ(support::Status.PendingLogLine, final);
  }
}

TEST_F(PacketIntakeTest, AHeldPacketIsLeftForTheNextRun) {
  WritePacket("0001.PKT", PacketBytes("", {TestMessage{}}));
  WritePacket("0002.PKT", PacketBytes("", {TestMessage{}}));
  // A packet that another program has open is not a damaged one: it keeps its name, is not set
  // aside as BAD, and the run goes on to 0002.PKT.
  files().FailOpens("0001.PKT", platform::status::kAlreadyOpen, 1);
  exporting::ReadPackets(step);
  EXPECT_EQ(step.ended, std::vector<std::string>{"0002.PKT"});
  EXPECT_EQ(Names("GATE/SCRATCH/"), std::vector<std::string>{"0001.PKT"});
  EXPECT_TRUE(Logged("< " + Path("GATE/SCRATCH/") +
                     "0001.PKT is held by another program!  Left for the next run. >"));
}

}  // namespace
}  // namespace vorkel::test
