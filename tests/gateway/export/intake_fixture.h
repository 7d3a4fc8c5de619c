// A gateway tree for the export intake: its outbound folders, scratch directory, packets
// and a step that records what the intake hands on.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/packet_format.h"
#include "common/support/settings.h"
#include "export_fixture.h"
#include "gateway/export/export_state.h"
#include "gateway/export/message_step.h"

namespace vorkel::test {

/// One packed message as a test writes it.
struct TestMessage {
  int origNet = 250, origNode = 7, destNet = 250, destNode = 99;
  std::string dateTime = "23 Dec 26  09:58:00";
  std::string to = "All", from = "Ann Lee", subject = "Hello";
  std::string text = "AREA:TEST.ECHO\rHello there\r";
};

/// A type 2+ packet from 2:250/7 with password, the messages, and the end marker when asked.
inline std::string PacketBytes(std::string_view password, const std::vector<TestMessage>& messages,
                               bool endMarker = true) {
  fidonet::PacketHeader header;
  header.origZone = 2;
  header.destZone = 2;
  header.origNet = 250;
  header.origNode = 7;
  header.destNet = 250;
  header.destNode = 99;
  header.packetType = 2;
  fidonet::SetFullField(header.password, password);
  const auto head = fidonet::EncodePacketHeader(header);
  std::string bytes(head.begin(), head.end());
  for (const TestMessage& m : messages) {
    fidonet::PackedMessageHeader packed;
    packed.origNet = m.origNet;
    packed.origNode = m.origNode;
    packed.destNet = m.destNet;
    packed.destNode = m.destNode;
    const auto packedBytes = fidonet::EncodePackedMessageHeader(packed);
    bytes.append(packedBytes.begin(), packedBytes.end());
    for (const std::string* field : {&m.dateTime, &m.to, &m.from, &m.subject, &m.text}) {
      bytes += *field;
      bytes += '\0';
    }
  }
  if (endMarker) bytes.append(fidonet::kPacketEndMarkerSize, '\0');
  return bytes;
}

/// What the step saw of one message.
struct HandedMessage {
  std::string from, to, subject, dateTime, text;
  int origZone, origNet, origNode, origPoint, destZone, destNet, destNode, destPoint;
};

/// Records every message handed on; Forward counts it passed unless `forward` says otherwise.
class RecordingStep : public exporting::MessageStep {
 public:
  std::function<exporting::StepResult(exporting::PacketTally&)> forward;
  std::vector<HandedMessage> converted;  // in the order Convert saw them
  int forwarded = 0;
  exporting::StepResult settle = exporting::StepResult::kDone;
  int settled = 0;
  std::vector<std::string> begun;  // packet names given to BeginPacket
  std::vector<std::string> ended;  // packet names given to EndPacket
  std::vector<exporting::PacketTally> tallies;

  void BeginPacket(const std::string& name) override { begun.push_back(name); }
  void Convert() override {
    const fidonet::MsgHeader& h = fidonet::Fido.Header;
    converted.push_back({fidonet::FieldText(h.fromName), fidonet::FieldText(h.toName),
                         fidonet::FieldText(h.subject), fidonet::FieldText(h.dateTime),
                         exporting::Message.Text, h.origZone, h.origNet, h.origNode, h.origPoint,
                         h.destZone, h.destNet, h.destNode, h.destPoint});
  }
  exporting::StepResult Forward(exporting::PacketTally& tally) override {
    ++forwarded;
    if (forward) return forward(tally);
    ++tally.passed;
    return exporting::StepResult::kDone;
  }
  exporting::StepResult Settle() override {
    ++settled;
    return settle;
  }
  void EndPacket(const std::string& name, const exporting::PacketTally& tally) override {
    ended.push_back(name);
    tallies.push_back(tally);
  }
};

class IntakeTest : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    for (const char* dir : {"GATE/SCRATCH/", "FIDO/OUT/", "FIDO/NETS/", "ARC/"}) MakeDir(dir);
  }

  void Configure() override {
    ExportTest::Configure();
    support::Settings& cfg = support::Cfg;
    cfg.ScratchDir = Path("GATE/SCRATCH/");
    cfg.FidoOutDir = Path("FIDO/OUT/");
    cfg.NetsOutDir = Path("FIDO/NETS/");
    cfg.ArchiverPath = Path("ARC/");
    cfg.PacketPattern = "*.MO?";
  }

  /// A new tree and fresh program state, for the next case of a table.
  void Fresh() {
    TearDown();
    SetUp();
  }

  /// The names in the tree's folder rel, sorted.
  std::vector<std::string> Names(std::string_view rel) {
    std::vector<std::string> names;
    files().List(Path(rel), "*.*", names);
    std::sort(names.begin(), names.end());
    return names;
  }

  /// Whether the log holds a line with exactly this text after its date and time.
  bool Logged(std::string_view text) const {
    return ReadFile("GATE/ERROR.LOG").find("  " + std::string(text) + "\r\n") != std::string::npos;
  }
};

}  // namespace vorkel::test
