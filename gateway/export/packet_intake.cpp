// Cutting each packet of the scratch directory into its messages for the export step.
#include "gateway/export/packet_intake.h"

#include <vector>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/packet_reader.h"
#include "common/support/abort_check.h"
#include "common/support/console.h"
#include "common/support/file_ops.h"
#include "common/support/run_end.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/export/export_state.h"
#include "gateway/export/intake_listing.h"
#include "gateway/export/packet_disposition.h"
#include "gateway/export/packet_password.h"
#include "gateway/shared/left_files.h"
#include "gateway/shared/run_summary.h"
#include "gateway/shared/status_lines.h"

namespace vorkel::exporting {

using support::Cfg;
using support::Status;

namespace {

// The current header of a packed message: its zones are the packet's, its points 0.
void FillHeader(const fidonet::PacketHeader& packet, const fidonet::PacketMessage& message) {
  fidonet::MsgHeader& header = fidonet::Fido.Header;
  header = {};
  header.fromName = message.fromName;
  header.toName = message.toName;
  header.subject = message.subject;
  header.dateTime = message.dateTime;
  // Older type 2 packets carry their zones only in the fields at 34 and 36.
  header.origZone = packet.origZone != 0 ? packet.origZone : packet.qOrigZone;
  header.destZone = packet.destZone != 0 ? packet.destZone : packet.qDestZone;
  header.origNet = message.header.origNet;
  header.origNode = message.header.origNode;
  header.destNet = message.header.destNet;
  header.destNode = message.header.destNode;
  header.attribute = message.header.attribute;
  header.cost = message.header.cost;
}

void SetAsideNotCompliant(const std::string& name) {
  shared::ShowAndLog("< " + Cfg.ScratchDir + name + " Not FTS compliant >");
  SetAsideInScratch(name, "BAD");
}

// The message could not be written: nothing of the packet may go, and the run stops here.
[[noreturn]] void EndRunKeeping(const std::string& name) {
  if (Status.StatusMessage.empty())
    Status.StatusMessage = "< " + Cfg.ScratchDir + name + " Kept for the next run! >";
  Status.PendingLogLine = Status.StatusMessage;
  shared::ShowOnStatusLine(Status.StatusMessage);
  support::EndRun();
}

}  // namespace

void ReadPackets(MessageStep& step) {
  // An abort comes between packets, never between the messages of one, which go together.
  for (const std::string& name : IntakeListing(Cfg.ScratchDir, "*.PKT")) {
    support::AbortCheckpoint();
    ReadPacket(name, step);
  }
}

void ReadPacket(const std::string& name, MessageStep& step) {
  const std::string path = Cfg.ScratchDir + name;
  if (support::FileLength(path) < static_cast<std::int64_t>(fidonet::kPacketHeaderSize)) {
    if (shared::TakeableNow(path)) SetAsideNotCompliant(name);
    return;
  }
  fidonet::PacketReader reader;
  if (const int status = reader.Open(path); status != 0) {
    shared::ReportLeftForNextRun(path, status);
    return;
  }
  // The password is the packet header's: tested with every message, decided once.
  const bool refused = PacketPasswordRefused(reader.Header());
  PacketTally tally;
  step.BeginPacket(name);
  fidonet::PacketMessage message;
  for (bool last = false; !last;) {
    const fidonet::ReadResult result = reader.Next(message);
    if (result == fidonet::ReadResult::kEnd) break;
    if (result == fidonet::ReadResult::kNotCompliant) {
      // The messages before the fault went on: they are settled before the packet goes aside.
      reader.Close();
      if (step.Settle() == StepResult::kFailed) EndRunKeeping(name);
      SetAsideNotCompliant(name);
      return;
    }
    if (result == fidonet::ReadResult::kFileError) {
      shared::ReportLeftForNextRun(path, Status.ErrorStatus);
      return;
    }
    last = result == fidonet::ReadResult::kLastMessage;
    FillHeader(reader.Header(), message);
    ResetMessageState();
    exporting::Message.Text = std::move(message.text);
    ++tally.read;
    step.Convert();
    if (refused) {
      reader.Close();
      tally.rejectionExtension = "SEC";
      ++tally.problems;
      shared::CountSetAside("SEC");
      shared::ShowAndLog(
          PasswordMismatchText(PacketPasswordOf(reader.Header()), Cfg.PacketPassword));
      break;
    }
    if (step.Forward(tally) == StepResult::kFailed) {
      reader.Close();
      EndRunKeeping(name);
    }
  }
  if (step.Settle() == StepResult::kFailed) EndRunKeeping(name);
  DisposePacket(name, tally);
  step.EndPacket(name, tally);
  if (!Status.PendingLogLine.empty()) support::LogLine(Status.PendingLogLine, Cfg.LogLevel);
}

}  // namespace vorkel::exporting
