// Netmail read from a packet: an rmail job, or a notice to its sender.
#include "gateway/export/packet_netmail.h"

#include "common/fidonet/fidonet_state.h"
#include "common/support/settings.h"
#include "gateway/export/address_lines.h"
#include "gateway/export/address_mapping.h"
#include "gateway/export/export_state.h"
#include "gateway/export/netmail_road.h"
#include "gateway/export/news_journal.h"
#include "gateway/shared/run_summary.h"
#include "gateway/shared/status_lines.h"

namespace vorkel::exporting {
namespace {

using fidonet::Fido;

// Turns one netmail message of a packet into a mail job, or into a notice to its sender when its
// zone or its recipient's address rules that out. ForwardPacketNetmail works on the current header
// and Message in a fixed order, and both refusals go through Answer, which counts and logs only
// after the notice is written. A failed write returns before anything is counted, so the caller
// can keep the packet and end the run.
StepResult Answer(NoticeKind kind, PacketTally& tally, const std::string& packetName,
                  const PassedSource& source) {
  const fidonet::MsgHeader answered = Fido.Header;
  if (AnswerWithNotice(kind, answered, source) != 0) return StepResult::kFailed;
  ++tally.problems;
  shared::ShowAndLog(NoticeLogLine(kind, packetName, answered));
  return StepResult::kDone;
}

}  // namespace

StepResult ForwardPacketNetmail(PacketTally& tally, const std::string& packetName,
                                const std::string& identifier, const std::string& msgId) {
  // localOnly is not raised here, so this one problem is enough for DisposePacket to keep the
  // packet.
  if (IsLocalActionName(fidonet::FieldText(Fido.Header.toName))) {
    ++tally.problems;
    shared::CountSetAside("sysop");
    shared::ShowAndLog(packetName + "  Addressed for local action");
    return StepResult::kDone;
  }
  if (!Message.Text.ends_with('\n')) Message.Text += '\n';
  TakeAddressLines();
  // The key joins the packet's name and the message's ordinal; notice and mail job both get this
  // same source.
  const PassedSource source{true, identifier, PassedKey(packetName, tally.read)};
  if (MapSender(true) == SenderMapping::kZoneMismatch)
    return Answer(NoticeKind::kZone, tally, packetName, source);
  MapReply(true);
  if (Message.Organization.empty()) Message.Organization = support::Cfg.OriginText;
  if (!MayExportTo(Message.ReplyAddress))
    return Answer(NoticeKind::kNoAddress, tally, packetName, source);
  const std::string dataName = ExportCurrentNetmail(source, msgId);
  if (dataName.empty()) return StepResult::kFailed;
  ++tally.passed;
  shared::ShowAndLog(packetName + " E-Mail sent to Internet as: " + dataName);
  return StepResult::kDone;
}

}  // namespace vorkel::exporting
