// Message-IDs of exported articles and mails: unique per message, stable for a FidoNet MSGID.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vorkel::exporting {

/// The installation's token: "vk" + the gateway's own node (a UucpNode text) as
/// zone-net-node, with "-" + point when the point is not 0 ("2:250/99.1" gives "vk2-250-99-1");
/// just "vk" when the text names no node.  Derived, not stored: the same configuration always
/// gives the same token, and two gateways sharing one domain still differ by their nodes.
std::string InstallationToken(const std::string& uucpNode);

/// The stamp of the identifier's classic shape: the last five digits of yymmdd of date
/// ("mm-dd-yyyy") and hhmmss of time ("hh:mm:ss"), eleven digits in all.
std::string StampDigits(const std::string& date, const std::string& time);

/// The value of text's MSGID control line (SOH "MSGID: " up to its CR or LF); empty without
/// one.
std::string MsgIdValue(const std::string& text);

struct MessageIdSource {
  std::string msgId;     // the message's MSGID value ("2:250/1 1a2b3c4d"); empty: none
  std::string date;      // today, "mm-dd-yyyy"
  std::string time;      // now, "hh:mm:ss"
  std::string sequence;  // the job's sequence number ("0A1F")
  int counter = 0;       // the article's or mail's number within its job, from 1
};

/// A MSGID that carries a Message-ID (shared::CarriedMessageId: the import's MSGID of an
/// article from Usenet, or another gateway's of that form) gives that Message-ID: its message
/// is that article, a part or a copy of it, which Usenet has under that identifier already,
/// so a news server drops it as a duplicate instead of sending it round again.  Any other
/// message gets "<" + digits + token + InternetDomain + ">" (InternetDomain begins with its
/// at-sign), where the token ends with "." + InstallationToken(UucpNode):
/// - a MSGID of the form zone:net/node[.point][@domain] serial (1 to 8 hex digits) gives
///   the serial in decimal, padded to 11 digits, and ".zone-net-node[-point][.domain]"
///   (numbers without leading zeros, point 0 left out, domain lower-cased), so one FidoNet
///   message always gets the same identifier, whenever and however often it is exported;
/// - any other message gets StampDigits(date, time) and "." + sequence + "-" + counter:
///   two messages of one second differ by the counter, two runs by their jobs' numbers.
/// The two forms never meet: the second part holds one "-" in the second form, two or three
/// in the first.
std::string MakeMessageId(const MessageIdSource& source);

/// The Message-ID MakeMessageId gives a message whose MSGID is msgId, when msgId carries a
/// Message-ID or has the zone:net/node[.point][@domain] serial form; nothing for any other.
/// The References of a reply name its original by it.
std::optional<std::string> MessageIdOfMsgId(std::string_view msgId);

}  // namespace vorkel::exporting
