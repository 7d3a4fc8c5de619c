// The texts of the four problem notices, and writing one as a stored netmail.
#include "gateway/export/problem_notices.h"

#include <array>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/node_address.h"
#include "common/fidonet/stored_message.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/export/header_value.h"
#include "gateway/shared/gateway_run.h"
#include "gateway/shared/status_lines.h"

namespace vorkel::exporting {
namespace {

using fidonet::FieldText;
using support::Cfg;

// Words the notices that tell a FidoNet user why a message was not passed on, and stores them as
// netmail. The kWordings table ties each kind to its journal word, its reason and its log text,
// and the text, log and journal functions all look there. NoticeText joins the reason, the
// answered header's fields and an explanation into one CR-ended text, which WriteNotice stores
// while keeping the current header intact.
constexpr const char* kCr = "\r";
constexpr const char* kNoticeFrom = "Vorkel";

struct NoticeWording {
  NoticeKind kind;
  const char* word;    // in the mail journal
  const char* reason;  // "could not forward your " + reason
  const char* logged;  // after the source's name
  bool namesSender;    // the log line ends with the sender's address
};

// Each kind needs its own row and a word no other row has, since both searches stop at the first
// match. Changing a word makes NoticeOfWord fail for journal entries written with the old one.
// Where namesSender is true, the log text ends in ": " because the address follows directly.
constexpr std::array<NoticeWording, 4> kWordings{{
    {NoticeKind::kFileAttach, "ATTACH",
     "message with the following file(s) attached into InterNet.",
     " Notified the File Attach message was rejected", false},
    {NoticeKind::kToLine, "TOLINE", "message to the following person via InterNet.",
     " Notified about To: line problem", false},
    {NoticeKind::kNoAddress, "NOADDRESS", "message with the following Subject into InterNet.",
     " Notified on lack of InterNet address for: ", true},
    {NoticeKind::kZone, "ZONE", "message with the following Subject into InterNet.",
     " Notified about Zone Address problem for: ", true},
}};

const NoticeWording& WordingOf(NoticeKind kind) {
  for (const NoticeWording& wording : kWordings)
    if (wording.kind == kind) return wording;
  // A kind without a row gets the file attach wording, not an error, so a new kind must be added
  // to the table as well.
  return kWordings.front();
}

std::string ExampleLine() { return std::string("To: ") + kExampleAddress + kCr + kCr; }

// Each explanation ends with an empty line of its own, because NoticeText puts the thanks right
// behind it. A file attach needs none: the empty string leaves no gap, as the subject line already
// ends with two CRs.
std::string Explanation(NoticeKind kind) {
  switch (kind) {
    case NoticeKind::kToLine:
      return std::string("The line should look like:  To:  Their Name  or  To: Their M. Name") +
             kCr +
             "Unfortunately InterNet cannot accept the upper IBM characters in some names.  "
             "If you need to include the person's InterNet address, It should be the first "
             "line of the text formatted something like:" +
             kCr + kCr + ExampleLine();
    case NoticeKind::kNoAddress:
      return std::string(
                 "Our files do not contain an InterNet address for the person you wish to "
                 "have the message delivered to.  Please resubmit your message with the "
                 "required InterNet address as the first line of the text.  It should be "
                 "formatted something like:") +
             kCr + kCr + ExampleLine();
    case NoticeKind::kZone:
      return std::string(
                 "Your message is from a different Zone and we would not be able to route any "
                 "replies back to your address.  Please resubmit your message with a matching "
                 "Zone address.  ") +
             kCr + kCr;
    case NoticeKind::kFileAttach:
      break;
  }
  return "";
}

// Cutting the field to its text comes before cleaning, so what lies behind the field's end cannot
// turn up as blanks in the notice.
std::string Field(const auto& field) { return CleanHeaderValue(FieldText(field)); }

}  // namespace

std::string NoticeText(NoticeKind kind, const fidonet::MsgHeader& answered) {
  const std::string from = Field(answered.fromName);
  // "Jane Doe" gives "Jane"; without a blank, find returns npos and substr takes the whole name.
  const std::string firstName = from.substr(0, from.find(' '));
  std::string text = "Sorry " + firstName + "," + kCr + kCr;
  text += "The InterNet Gateway (" + Cfg.UucpNode + ") could not forward your " +
          WordingOf(kind).reason + kCr + kCr;
  text += "DateTime:  " + Field(answered.dateTime) + kCr;
  text += "To:        " + Field(answered.toName) + kCr;
  // In a FidoNet file attach the subject field holds the file names, hence the other label. The
  // brackets are needed because + binds tighter than ?:.
  text += (kind == NoticeKind::kFileAttach ? "File(s):   " : "Subject:   ") +
          Field(answered.subject) + kCr + kCr;
  text += Explanation(kind);
  text += "Thank you for taking advantage of " + Cfg.BareDomain + "." + kCr + kCr;
  text += "Regards, " + Cfg.SysopName + kCr;
  text += shared::kTearLine;
  return text;
}

std::string NoticeLogLine(NoticeKind kind, const std::string& source,
                          const fidonet::MsgHeader& answered) {
  const NoticeWording& wording = WordingOf(kind);
  std::string line = source + wording.logged;
  if (wording.namesSender) line += fidonet::OriginAddress(answered);
  return line;
}

std::string NoticeWord(NoticeKind kind) { return WordingOf(kind).word; }

// kind is written only on a match; for an unknown word the caller's value stays as it was.
bool NoticeOfWord(const std::string& word, NoticeKind& kind) {
  for (const NoticeWording& wording : kWordings) {
    if (word == wording.word) {
      kind = wording.kind;
      return true;
    }
  }
  return false;
}

int WriteNotice(NoticeKind kind, const fidonet::MsgHeader& answered) {
  // A full copy, because storing the notice can change the current header, which the caller still
  // needs; it is put back after a failure too.
  const fidonet::MsgHeader current = fidonet::Fido.Header;
  fidonet::WriteStoredMessage(Cfg.UucpNode, fidonet::OriginAddress(answered), kNoticeAttributes,
                              FieldText(answered.fromName), kNoticeFrom,
                              Cfg.BareDomain + "/InterNet Gateway Problem",
                              NoticeText(kind, answered), Cfg.NetmailDir);
  // Read straight after the write, before reporting can touch the shared status. The returned
  // value is what makes the packet road's Answer report kFailed.
  const int status = support::Status.ErrorStatus;
  fidonet::Fido.Header = current;
  if (status != 0) shared::ReportFileError(Cfg.NetmailDir, status);
  return status;
}

}  // namespace vorkel::exporting
