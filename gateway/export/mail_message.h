// One exported netmail message as an Internet mail: the data file of its rmail job.
#pragma once
#include <string>

namespace vorkel::exporting {

/// What a mail is made of, gathered by the export for the current message.
struct MailFields {
  std::string fullName;      // the sender's full name (sender mapping)
  std::string internetName;  // the sender's Internet name: local part, without the domain
  std::string toName;        // the header's to name, cut at its first NUL
  std::string recipient;     // the reply address: where the mail goes
  std::string subject;       // the header's subject, cut at its first NUL
  std::string organisation;  // the origin text; empty: OriginText
  std::string dateTime;      // the header's date-time field, "dd Mon yy  hh:mm:ss"
  std::string text;          // the converted text, LF line ends
  std::string charset = "CP437";  // iconv name of the FidoNet charset of the values above
  std::string replyMsgId;         // the MSGID the message answers (its REPLY line), or empty
};

/// When the mail is written: today "mm-dd-yyyy", now "hh:mm:ss".
struct MailClock {
  std::string date;
  std::string time;
};

/// The body: text, with an LF added when it does not end with one.
std::string MailBody(const std::string& text);

/// The data file, every line ended by LF alone:
///   "From system  " + today's weekday ("Mon") + ", " + date + " " + time + "  " + SystemName
///   "Date: " + NewsDateValue(dateTime)
///   "Message-ID: " + messageId
///   "Lines: " + the number of LF in MailBody(text)
///   "Organization: " + organisation (OriginText when empty)
///   "From: " + fullName + " <" + internetName + InternetDomain + ">"
///   "To: " + toName + " <" + recipient + ">"
///   "References: " + ReferencesOf(replyMsgId), when it answers a message
///   "Subject: " + subject
///   the MIME lines (MimeHeaderLines) with UTF-8 export
/// then an empty line and MailBody(text).  Every header value goes through CleanHeaderValue;
/// with UTF-8 export names and texts are encoded words (HeaderText, HeaderPhrase) and the
/// sender's local part ASCII (AddressLocalPart).
std::string MailText(const MailFields& fields, const std::string& messageId,
                     const MailClock& clock);

}  // namespace vorkel::exporting
