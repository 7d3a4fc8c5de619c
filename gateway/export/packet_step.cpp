// The checks and the export of one message read from a packet.
#include "gateway/export/packet_step.h"

#include "common/fidonet/fidonet_state.h"
#include "common/lists/blocking_list.h"
#include "common/support/console.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/export/address_lines.h"
#include "gateway/export/address_mapping.h"
#include "gateway/export/article_header_lines.h"
#include "gateway/export/article_newsgroups.h"
#include "gateway/export/distribution_marker.h"
#include "gateway/export/export_state.h"
#include "gateway/export/export_summary.h"
#include "gateway/export/job_names.h"
#include "gateway/export/message_ids.h"
#include "gateway/export/news_batch.h"
#include "gateway/export/packet_netmail.h"
#include "gateway/export/text_conversion.h"
#include "gateway/shared/duplicate_history.h"
#include "gateway/shared/run_summary.h"
#include "gateway/shared/status_lines.h"
#include "platform/platform.h"

namespace vorkel::exporting {
namespace {

using fidonet::Fido;
using fidonet::FieldText;
using support::Cfg;
using support::Status;

// Takes each message of a packet through its checks and writes the accepted ones as articles or
// hands them to the netmail road. BeginPacket comes first, then Convert and Forward for each
// message, Settle before the packet is deleted or set aside, and EndPacket last. Convert leaves
// the MSGID value in msgId_ for Forward, while the text and header travel in the shared Message
// and Fido.Header. Rejections go into the tally, which later decides the packet's fate; kFailed is
// kept for writes that did not succeed.
constexpr const char* kLocalOnly = "Message for local network only!";

// The extension is overwritten each time, so the last rejection names the packet: a TWT followed
// by a DUP leaves "DUP".
void Reject(PacketTally& tally, const char* extension, const std::string& line) {
  ++tally.problems;
  shared::CountSetAside(extension);
  tally.rejectionExtension = extension;
  shared::ShowAndLog(line);
}

}  // namespace

void PacketStep::BeginPacket(const std::string& name) {
  packet_ = name;
  // Reset so that a packet whose first message is refused for its password, and so never reaches
  // Forward, gets no summary line.
  lastWasEchomail_ = false;
}

void PacketStep::Convert() {
  msgId_ = MsgIdValue(Message.Text);
  ConvertMessageText();
}

StepResult PacketStep::Forward(PacketTally& tally) {
  const bool isNetmail = Message.AreaTag == "NETMAIL";
  lastWasEchomail_ = !isNetmail;
  // Tested before everything else: a message written by a stopped run may already have its
  // identifier in the history and would otherwise be rejected as a duplicate of itself.
  if (PassedEarlier(packet_, tally.read)) {
    ++tally.passed;
    shared::CountForwarded();
    return StepResult::kDone;
  }
  bool forward = true;
  if (const auto blocked = lists::IsBlocked(FieldText(Fido.Header.fromName))) {
    // No return yet: the address lines or the distribution marker are still taken from a blocked
    // message.
    forward = false;
    Reject(tally, "TWT", *blocked);
  }
  if (isNetmail) {
    TakeAddressLines();
  } else if (!TakeDistributionMarker(Message.Text).empty()) {
    forward = false;
    ++tally.problems;
    // Raised together with problems, so that such messages alone do not keep the packet.
    ++tally.localOnly;
    shared::CountSetAside("local");
    shared::ShowAndLog(kLocalOnly);
  }
  if (!forward) return StepResult::kDone;
  // The MSGID line as the packet brought it: the conversion has dropped a head control line.
  const std::string identifier =
      shared::ExportIdentifier(msgId_.empty() ? Message.Text : "MSGID: " + msgId_,
                               FieldText(Fido.Header.dateTime), FieldText(Fido.Header.subject));
  if (shared::IsExportDuplicate(identifier, packet_)) {
    // The line is moved out of PendingLogLine because Reject logs it at once; left there, it would
    // suppress the summary in EndPacket and be logged again by ReadPacket.
    const std::string line = Status.PendingLogLine;
    Status.PendingLogLine.clear();
    Reject(tally, "DUP", line);
    return StepResult::kDone;
  }
  if (isNetmail) return ForwardPacketNetmail(tally, packet_, identifier, msgId_);
  const std::string newsgroups = ExportNewsgroups(Message.AreaTag);
  if (newsgroups.empty()) {
    Reject(tally, "RTE", NotInExportListLine(packet_, Message.AreaTag));
    return StepResult::kDone;
  }
  return WriteArticle(tally, newsgroups, identifier);
}

StepResult PacketStep::WriteArticle(PacketTally& tally, const std::string& newsgroups,
                                    const std::string& identifier) {
  MapSender(false);
  MapReply(false);
  EnsureSender();
  // The batch must be open before the message id is made, since the id takes the batch's name and
  // the article's number: with 4 articles in it, this one is number 5.
  if (!OpenNewsBatch()) return StepResult::kFailed;
  platform::Clock& clock = *platform::Use().clock;
  const ArticleFields fields{Message.SenderFullName, Message.SenderInternetName,
                             Message.ReplyName,      Message.ReplyAddress,
                             FieldText(Fido.Header.subject), Message.Organization,
                             FieldText(Fido.Header.dateTime), Message.Text,
                             Message.Charset, Message.ReplyMsgId};
  const std::string messageId = MakeMessageId({msgId_, clock.Date(), clock.Time(),
                                               JobNamesOf(NewsBatch.Name).base,
                                               NewsBatch.Articles + 1});
  if (!AppendArticle(ArticleText(fields, newsgroups, messageId), packet_, tally.read, identifier))
    return StepResult::kFailed;
  ++tally.passed;
  return StepResult::kDone;
}

StepResult PacketStep::Settle() {
  return SyncNewsBatch() ? StepResult::kDone : StepResult::kFailed;
}

void PacketStep::EndPacket(const std::string& name, const PacketTally& tally) {
  // No summary when the last message was netmail, when problems reach the number read (3 of 3, or
  // 0 of 0), or when DisposePacket left a line that must not be overwritten.
  if (!lastWasEchomail_ || tally.problems >= tally.read || !Status.PendingLogLine.empty()) return;
  Status.PendingLogLine =
      SummaryLine(name, tally.read - tally.problems, tally.read, NewsBatch.Name);
}

}  // namespace vorkel::exporting
