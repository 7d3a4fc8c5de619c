// One exported echomail message as a news article: its header lines and its body.
#pragma once
#include <string>

namespace vorkel::exporting {

/// What an article is made of, gathered by the export for the current message.
struct ArticleFields {
  std::string fullName;      // the sender's full name (sender mapping)
  std::string internetName;  // the sender's Internet name: local part, without the domain
  std::string replyName;     // reply mapping; both empty for a message to no one known
  std::string replyAddress;
  std::string subject;            // the header's subject, cut at its first NUL
  std::string organisation;       // the origin text; empty: OriginText
  std::string dateTime;           // the header's date-time field, "dd Mon yy  hh:mm:ss"
  std::string text;               // the converted text, LF line ends, without a tear line
  std::string charset = "CP437";  // iconv name of the FidoNet charset of the values above
  std::string replyMsgId;         // the MSGID the message answers (its REPLY line), or empty
};

/// The text + LF + TearLine + LF: what follows the header's empty line.
std::string ArticleBody(const std::string& text);

/// The header lines, each ended by LF alone, and the empty line after them:
///   "Date: " + NewsDateValue(dateTime)
///   "Path: " + DomainHost(InternetDomain)
///   "Newsgroups: " + newsgroups
///   "Message-ID: " + messageId
///   "Lines: " + the number of LF in ArticleBody(text)
///   "Organization: " + organisation (OriginText when empty)
///   "From: " + fullName + " <" + internetName + InternetDomain + ">"
///   "In-Reply-To: " + replyName + " <" + replyAddress + ">" (replyAddress not empty), or
///   "In-Reply-To: " + replyName (only replyName not empty), or no such line
///   "References: " + ReferencesOf(replyMsgId), when that is not empty
///   "Subject: " + subject
/// No "From system ..." line: news servers refuse a header line without a colon.  Every
/// value is written through CleanHeaderValue, so no value starts a line of its own.  With
/// InternetCharset UTF-8 the names, the organisation and the subject are converted from
/// charset to UTF-8 and written as encoded words where they are not ASCII (the text is
/// UTF-8 already), the address's local part in ASCII letters, and "MIME-Version: 1.0",
/// "Content-Type: text/plain; charset=UTF-8" and "Content-Transfer-Encoding: 8bit" follow the
/// subject.
std::string ArticleHeaderLines(const ArticleFields& fields, const std::string& newsgroups,
                               const std::string& messageId);

/// ArticleHeaderLines + ArticleBody: the article as it follows its "#! rnews" line.
std::string ArticleText(const ArticleFields& fields, const std::string& newsgroups,
                        const std::string& messageId);

}  // namespace vorkel::exporting
