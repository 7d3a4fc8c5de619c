// Stored netmail: the per-file decisions, and marking, archiving or deleting what was passed on.
#include "gateway/export/stored_netmail.h"

#include <algorithm>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/node_address.h"
#include "common/fidonet/stored_message.h"
#include "common/lists/address_lists.h"
#include "common/lists/blocking_list.h"
#include "common/support/abort_check.h"
#include "common/support/console.h"
#include "common/support/file_ops.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/export/address_lines.h"
#include "gateway/export/address_mapping.h"
#include "gateway/export/export_state.h"
#include "gateway/export/intake_listing.h"
#include "gateway/export/message_ids.h"
#include "gateway/export/netmail_archive.h"
#include "gateway/export/netmail_road.h"
#include "gateway/export/readdressing.h"
#include "gateway/export/stored_marks.h"
#include "gateway/export/text_conversion.h"
#include "gateway/shared/duplicate_history.h"
#include "gateway/shared/gateway_run.h"
#include "gateway/shared/left_files.h"
#include "gateway/shared/run_summary.h"
#include "gateway/shared/status_lines.h"
#include "platform/dos_status.h"

namespace vorkel::exporting {
namespace {

using fidonet::Fido;
using fidonet::FieldText;
using support::Cfg;
using support::Status;

// The flags of the attribute word that decide the road (AttributeFlags numbers bit i as i+1).
struct StoredFlags {
  bool sent, fileAttached, orphan, killSent;
};

StoredFlags FlagsOf(int word) {
  const auto flags = fidonet::AttributeFlags(static_cast<std::uint16_t>(word));
  return {flags[4] == 1, flags[5] == 1, flags[7] == 1, flags[8] == 1};
}

// The message being decided: its file, its identity and its header as read.
struct StoredMessage {
  std::string name;
  std::string identifier;
  std::string msgId;
  fidonet::MsgHeader header;
  StoredFlags flags;
  PassedSource Source() const { return {false, identifier, StoredKey(name, identifier)}; }
  std::string Path() const { return Cfg.NetmailDir + name; }
};

void LogPending() {
  std::string line = Status.PendingLogLine;
  Status.PendingLogLine.clear();
  if (!line.empty()) shared::ShowAndLog(line);
}

std::string DestinationOf(const fidonet::MsgHeader& h) {
  return fidonet::FormatAddress(h.destZone, h.destNet, h.destNode, h.destPoint);
}

// Letters, blanks, control characters, ".", "'" and "-" only: a name the Internet can take.
bool IsPlainToName(std::string_view name) {
  return std::all_of(name.begin(), name.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || code <= ' ' || c == '.' ||
           c == '\'' || c == '-';
  });
}

// Writes the attribute word; a failure leaves the journal for the next run to mark it.
void Mark(const StoredMessage& message, std::uint16_t word, bool sentFlag = false) {
  const int status = SetStoredAttributes(message.Path(), word);
  if (status != 0) NetmailRun.LeftUnmarked = true;
  const bool locked =
      status == platform::status::kAlreadyOpen || status == platform::status::kPathFileAccess;
  if (sentFlag && locked) {
    shared::ShowAndLog("< " + message.name + " Sent flag not set - file locked! >");
  } else if (status != 0) {
    shared::ReportFileError(message.Path(), status);
  }
}

void DeleteMessage(const StoredMessage& message) {
  if (const int status = support::DeleteFile(message.Path()); status != 0) {
    NetmailRun.LeftUnmarked = true;
    shared::ReportFileError(message.Path(), status);
  }
}

// The notice is whole: the message is marked answered and the notice logged.
void Answered(NoticeKind kind, const StoredMessage& message) {
  Mark(message, kAnsweredAttributes);
  Status.PendingLogLine = NoticeLogLine(kind, message.name, message.header);
}

void Answer(NoticeKind kind, const StoredMessage& message) {
  if (AnswerWithNotice(kind, message.header, message.Source()) == 0) Answered(kind, message);
}

// The mail job is whole: the archive copy, then deleted (Kill/Sent) or marked Sent.
void Exported(const StoredMessage& message, const std::string& dataName) {
  const bool archived = Cfg.ArchiveDir.empty() || ArchiveStoredMessage(message.name);
  if (message.flags.killSent && archived) {
    DeleteMessage(message);
  } else {
    Mark(message, static_cast<std::uint16_t>(message.header.attribute | kSentAttribute), true);
  }
  Status.PendingLogLine = message.name + " E-Mail sent to Internet as: " + dataName;
}

void Readdressed(const StoredMessage& message, const std::string& node) {
  DeleteMessage(message);
  Status.PendingLogLine = message.name + " Readdressed to:  " + node;
  if (IsLocalActionName(FieldText(Fido.Header.toName)))
    Status.PendingLogLine += "  Addressed for local action";
}

// What a stopped run had written for the message: only what it would have done after.
void FinishEarlier(const StoredMessage& message, const std::string& outcome) {
  const std::size_t blank = outcome.find(' ');
  const std::string kind = outcome.substr(0, blank);
  const std::string detail = blank == std::string::npos ? "" : outcome.substr(blank + 1);
  NoticeKind notice{};
  if (kind == "MAIL") {
    shared::CountForwarded();
    Exported(message, detail);
  } else if (kind == "COPY") {
    shared::CountForwarded();
    Readdressed(message, detail);
  } else if (kind == "NOTICE" && NoticeOfWord(detail, notice)) {
    shared::CountSetAside("notice");
    Answered(notice, message);
  }
}

// The road from the to-name test on.
void Decide(StoredMessage& message) {
  const std::string toName = FieldText(Fido.Header.toName);
  if (!IsPlainToName(toName)) {
    std::string address, name, date;
    if (!lists::FindInternetEntry(Cfg.InternetListFile, toName, address, name, date))
      return Answer(NoticeKind::kToLine, message);
    fidonet::SetField(Fido.Header.toName, name);
  }
  ConvertMessageText();
  Message.Text += std::string("\n") + shared::kTearLine + "\n";
  if (Message.AreaTag != "NETMAIL") {
    Status.PendingLogLine = message.name + " Holds an area line: not netmail, not exported";
    return;
  }
  if (Message.Organization.empty()) Message.Organization = Cfg.OriginText;
  TakeAddressLines();
  if (MapSender(true) == SenderMapping::kZoneMismatch) return Answer(NoticeKind::kZone, message);
  MapReply(true);
  std::string node;
  if (IsGatewayAddress(Message.ReplyAddress)) {
    node = GatewayRecipientNode();
    if (node.empty()) return Answer(NoticeKind::kNoAddress, message);
    // A user of the gateway's own node: a copy would come back here run after run.
    if (node != Cfg.UucpNode) {
      if (ReaddressCurrentNetmail(node, message.Source())) Readdressed(message, node);
      return;
    }
  }
  if (node == Cfg.UucpNode || IsLocalActionName(FieldText(Fido.Header.toName))) {
    Mark(message, kLocalActionAttributes);
    shared::CountSetAside("sysop");
    Status.PendingLogLine = message.name + "  Addressed for local action";
    return;
  }
  if (!MayExportTo(Message.ReplyAddress)) return Answer(NoticeKind::kNoAddress, message);
  const std::string dataName = ExportCurrentNetmail(message.Source(), message.msgId);
  if (!dataName.empty()) Exported(message, dataName);
}

// The checks before the to name; false when the message goes no further.
bool Admit(StoredMessage& message) {
  if (const auto blocked = lists::IsBlocked(FieldText(message.header.fromName))) {
    shared::CountSetAside("TWT");
    Status.PendingLogLine = *blocked;
    return false;
  }
  if (Cfg.KillAll) {
    message.flags.sent = false;
    message.flags.killSent = true;
  }
  const StoredFlags& flags = message.flags;
  const bool duplicate = !flags.sent && !flags.orphan &&
                         shared::IsExportDuplicate(message.identifier, message.name);
  if (duplicate) {
    shared::CountSetAside("DUP");
    return false;
  }
  if (flags.fileAttached && !flags.sent) {
    Answer(NoticeKind::kFileAttach, message);
    return false;
  }
  if (flags.orphan) Status.PendingLogLine = message.name + " Has Already Been Processed.";
  return !flags.orphan && !flags.sent;
}

}  // namespace

void ExportStoredNetmail() {
  if (Cfg.NetmailDir.empty()) return;
  for (const std::string& name : IntakeListing(Cfg.NetmailDir, "*.MSG")) {
    support::AbortCheckpoint();
    ExportStoredMessage(name);
  }
}

void ExportStoredMessage(const std::string& fileName) {
  ResetMessageState();
  Status.PendingLogLine.clear();
  const std::string path = Cfg.NetmailDir + fileName;
  fidonet::ReadStoredMessage(Cfg.NetmailDir, fileName, Message.Text);
  if (Status.ErrorStatus != 0) return shared::ReportLeftForNextRun(path, Status.ErrorStatus);
  // The text is filled only past a whole header: only an empty one needs the file's length.
  if (Message.Text.empty() &&
      support::FileLength(path) < static_cast<std::int64_t>(fidonet::kMsgHeaderSize)) {
    shared::ShowAndLog("< " + path + " is too short for a stored message! >");
    return;
  }
  // A doubtful zone is only shown: the destination test below decides.
  if (!Status.StatusMessage.empty()) shared::ShowOnStatusLine(Status.StatusMessage);
  Status.StatusMessage.clear();
  StoredMessage message{fileName, "", MsgIdValue(Message.Text), Fido.Header,
                        FlagsOf(Fido.Header.attribute)};
  if (DestinationOf(message.header) != Cfg.UucpNode) return;
  message.identifier = shared::ExportIdentifier(Message.Text, FieldText(message.header.dateTime),
                                                FieldText(message.header.subject));
  // Until the message is marked: an abort waits, as the journal would have to finish it.
  support::AbortHold hold;
  const auto earlier = EarlierRun.StoredEarlier.find(StoredKey(fileName, message.identifier));
  if (earlier != EarlierRun.StoredEarlier.end() && !message.flags.orphan &&
      (!message.flags.sent || Cfg.KillAll)) {
    if (Cfg.KillAll) message.flags.killSent = true;
    FinishEarlier(message, earlier->second);
  } else if (Admit(message)) {
    Decide(message);
  }
  LogPending();
  hold.Release();
}

}  // namespace vorkel::exporting
