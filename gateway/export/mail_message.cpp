// One exported netmail message as an Internet mail: the data file of its rmail job.
#include "gateway/export/mail_message.h"

#include "common/support/date_format.h"
#include "common/support/settings.h"
#include "common/text/ascii_text.h"
#include "gateway/export/header_value.h"
#include "gateway/export/mime_header_values.h"
#include "gateway/export/news_date.h"
#include "gateway/export/reply_reference.h"

namespace vorkel::exporting {
namespace {

// Builds the whole data file of a mail in memory and writes nothing to disk itself. MailText puts
// an envelope line first, then the header lines, an empty line and the body from MailBody. Two
// times go in: the envelope carries the clock handed in, the Date line the message's own time.
constexpr int kShortWeekday = 3;  // "Mon"

std::string WeekdayOfDate(std::string date) {
  std::string weekday;
  int dayOfYear = 0;
  support::WeekdayOf(date, weekday, dayOfYear, kShortWeekday);
  return weekday;
}

}  // namespace

std::string MailBody(const std::string& text) {
  // An empty text becomes a single LF, so a body has one line end at least.
  if (!text.empty() && text.back() == '\n') return text;
  return text + "\n";
}

std::string MailText(const MailFields& fields, const std::string& messageId,
                     const MailClock& clock) {
  const support::Settings& cfg = support::Cfg;
  // Made before the headers, because the Lines value counts the line ends of the finished body:
  // "a\nb" gives 2.
  const std::string body = MailBody(fields.text);
  // The UUCP envelope line: rmail takes the sender from it, so it is cleaned like the rest.
  std::string mail = CleanHeaderValue("From system  " + WeekdayOfDate(clock.date) + ", " +
                                      clock.date + " " + clock.time + "  " + cfg.SystemName) +
                     "\n";
  mail += HeaderLine("Date", NewsDateValue(fields.dateTime));
  mail += HeaderLine("Message-ID", messageId);
  mail += HeaderLine("Lines", std::to_string(text::CountLineEnds(body)));
  mail += HeaderLine("Organization", OrganizationValue(fields.organisation, fields.charset));
  mail += HeaderLine("From", SenderValue(fields.fullName, fields.internetName, fields.charset));
  mail +=
      HeaderLine("To", HeaderPhrase(fields.toName, fields.charset) + " <" + fields.recipient + ">");
  const std::string references = ReferencesOf(fields.replyMsgId);
  if (!references.empty()) mail += HeaderLine("References", references);
  mail += HeaderLine("Subject", HeaderText(fields.subject, fields.charset));
  mail += MimeHeaderLines();
  // Ends the headers; without this empty line the body would be read as more of them.
  mail += '\n';
  return mail + body;
}

}  // namespace vorkel::exporting
