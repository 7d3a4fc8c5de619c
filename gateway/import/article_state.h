// The values of the article being imported: its header, its checks and its message parts.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gateway/import/article_reader.h"
#include "gateway/import/body_charset.h"

namespace vorkel::importing {

/// Follows the tear line of echomail from an area that is not exported (five blanks first).
inline constexpr const char* kExportNote = "     [ Please use NetMail if responding to the above ]";

/// Reset before each article (the header record is fidonet::Fido.Header, reset with it).
/// The subject and the date-time live in the header record.
struct ArticleState {
  // The header.
  std::string ArticleName;  // the listing entry, "VRK*.D" in InternetInDir
  int IsMail = 1;           // cleared by a "NEWSGROUPS:" line
  std::string SenderName;
  std::string SenderAddress;
  std::string RecipientName;
  std::string RecipientAddress;
  std::string Newsgroup;
  std::string AreaTag;
  std::string ExportNote;  // empty, or kExportNote
  std::string Organization;
  std::string SummaryLine;       // the whole "SUMMARY:" line
  std::string MessageId;         // the "MESSAGE-ID:" value, or the one MakeMsgId made
  std::string WrittenMessageId;  // MessageId of the header before it was lower-cased
  bool MessageIdMade = false;    // the article had none
  int LineCount = 0;             // the "LINES:" value
  std::string ContentType;       // the "CONTENT-TYPE:" value, folded lines joined
  std::string TransferEncoding;  // the "CONTENT-TRANSFER-ENCODING:" value
  std::string References;        // the "REFERENCES:" value, folded lines joined
  std::string InReplyTo;         // the "IN-REPLY-TO:" value

  // The checks.
  bool Failed = false;  // a failure is pending
  std::string FailExtension = "BAD";
  std::string FailMessage;
  bool SetAsideNow = false;    // a failure that stops the header at once
  bool IdRecorded = false;     // the duplicate check recorded MessageId for this article
  std::int64_t FreeBytes = 0;  // the memory figures the article is tested against
  std::int64_t FreeText = 0;

  // The messages.
  int BodyLineCount = 0;  // body lines read so far, all parts
  std::string PartText;   // lines ending in CR
  int PartUnits = 0;      // 80-column units of the part; the excess carries over
  int CurrentPart = 1;
  int TotalParts = 1;
  std::string SavedSubject;  // the subject before any part suffix
  std::string SenderLine;    // "Fm IntrNet:  " block, built for the first part
  std::string Destination;   // netmail destination node text
  std::string ResolvedName;  // from the address lists
  std::string Flavour;
  std::string Result;                     // the log line of a forwarded article
  std::int64_t PacketStart = 0;           // the packet's length before the article's messages
  std::vector<std::string> NetmailPaths;  // the temporary netmail files of its parts so far
  int NetmailNumber = 0;                  // the "n.MSG" number of its first netmail part

  std::unique_ptr<BodyCharset> BodyConversion;  // the reader's filter for a text body
  ArticleReader Reader;
};

inline ArticleState Article;

}  // namespace vorkel::importing
