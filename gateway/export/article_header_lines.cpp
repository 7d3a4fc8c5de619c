// One exported echomail message as a news article: its header lines and its body.
#include "gateway/export/article_header_lines.h"

#include "common/support/settings.h"
#include "common/text/ascii_text.h"
#include "gateway/export/domain_host.h"
#include "gateway/export/header_value.h"
#include "gateway/export/mime_header_values.h"
#include "gateway/export/news_date.h"
#include "gateway/export/reply_reference.h"
#include "gateway/shared/gateway_run.h"

namespace vorkel::exporting {
namespace {

// With both reply fields empty the result is empty, which ArticleHeaderLines takes as the sign to
// leave the line out.
std::string InReplyToValue(const ArticleFields& fields) {
  const std::string name = HeaderPhrase(fields.replyName, fields.charset);
  if (!fields.replyAddress.empty()) return name + " <" + fields.replyAddress + ">";
  return name;
}

}  // namespace

// ArticleHeaderLines works out its Lines value from this layout without building the body: the
// text "a\nb" holds one LF, two are added, and Lines is 3. Any line added here must be counted
// there as well.
std::string ArticleBody(const std::string& text) { return text + "\n" + shared::kTearLine + "\n"; }

std::string ArticleHeaderLines(const ArticleFields& fields, const std::string& newsgroups,
                               const std::string& messageId) {
  const support::Settings& cfg = support::Cfg;
  // The body adds two line ends to the text: the one before the tear line and its own.
  const std::size_t lines = text::CountLineEnds(fields.text) + 2;
  std::string header;
  header += HeaderLine("Date", NewsDateValue(fields.dateTime));
  header += HeaderLine("Path", DomainHost(cfg.InternetDomain));
  header += HeaderLine("Newsgroups", newsgroups);
  header += HeaderLine("Message-ID", messageId);
  header += HeaderLine("Lines", std::to_string(lines));
  header += HeaderLine("Organization", OrganizationValue(fields.organisation, fields.charset));
  header += HeaderLine("From", SenderValue(fields.fullName, fields.internetName, fields.charset));
  const std::string inReplyTo = InReplyToValue(fields);
  if (!inReplyTo.empty()) header += HeaderLine("In-Reply-To", inReplyTo);
  // An empty result means there is nothing to refer to, and the line is dropped rather than
  // written without a value.
  const std::string references = ReferencesOf(fields.replyMsgId);
  if (!references.empty()) header += HeaderLine("References", references);
  header += HeaderLine("Subject", HeaderText(fields.subject, fields.charset));
  // These come as whole lines with their own ends, so they are appended without HeaderLine.
  header += MimeHeaderLines();
  // The empty line ends the header; without it the first line of the text would be read as a
  // header line.
  header += '\n';
  return header;
}

std::string ArticleText(const ArticleFields& fields, const std::string& newsgroups,
                        const std::string& messageId) {
  // Both parts take the same fields.text, which keeps the Lines value true for the body that
  // follows.
  return ArticleHeaderLines(fields, newsgroups, messageId) + ArticleBody(fields.text);
}

}  // namespace vorkel::exporting
