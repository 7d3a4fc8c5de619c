// The netmail notices that answer a FidoNet user whose message the gateway cannot pass on.
#pragma once
#include <string>

#include "common/fidonet/msg_header.h"

namespace vorkel::exporting {

enum class NoticeKind {
  kFileAttach,  // a file attached to a message for the Internet
  kToLine,      // a to name the Internet cannot take
  kNoAddress,   // no (usable) Internet address for the recipient
  kZone,        // a sender in another zone: replies could not be routed back
};

/// The made-up address the notices show as an example of a first "To:" line.
inline constexpr const char* kExampleAddress = "jane.doe@example.com";

/// The notice's attribute word asked of WriteStoredMessage: none, so it writes 35.
inline constexpr std::uint16_t kNoticeAttributes = 0;

/// The attribute word of an answered stored message: Orphan and Hold.
inline constexpr std::uint16_t kAnsweredAttributes = 576;

/// The notice's text for the answered message's header, lines ended by CR:
/// "Sorry " + first name + "," CR CR, "The InterNet Gateway (" + UucpNode + ") could not
/// forward your " + reason CR CR, "DateTime:  ", "To:        ", "Subject:   " (for a file
/// attach "File(s):   ") lines, the kind's explanation, "Thank you for taking advantage of "
/// + BareDomain + "." CR CR, "Regards, " + SysopName CR, TearLine.  The first name is the from
/// name up to its first blank.  Control characters of the answered fields become blanks, so
/// no field can add a control line to the notice.
std::string NoticeText(NoticeKind kind, const fidonet::MsgHeader& answered);

/// The log line of a notice for source (a stored message file or a packet): source + one of
/// " Notified the File Attach message was rejected", " Notified about To: line problem",
/// " Notified on lack of InterNet address for: " + the answered origin address,
/// " Notified about Zone Address problem for: " + the answered origin address.
std::string NoticeLogLine(NoticeKind kind, const std::string& source,
                          const fidonet::MsgHeader& answered);

/// A word naming kind in the mail journal, and back (false for another word).
std::string NoticeWord(NoticeKind kind);
bool NoticeOfWord(const std::string& word, NoticeKind& kind);

/// Writes the notice for answered in NetmailDir (WriteStoredMessage): from UucpNode and
/// "Vorkel" to the answered origin address and from name, subject BareDomain +
/// "/InterNet Gateway Problem", attributes kNoticeAttributes.  Leaves the current header
/// (fidonet::Fido.Header) as it was.  A failure is shown and logged; returns the status.
int WriteNotice(NoticeKind kind, const fidonet::MsgHeader& answered);

}  // namespace vorkel::exporting
