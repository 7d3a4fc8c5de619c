// The FidoNet text of an imported article's part: control lines, body, tear and origin lines.
#include "gateway/import/message_text.h"

#include <fmt/format.h>

#include <algorithm>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/msg_header.h"
#include "common/fidonet/stored_message.h"
#include "common/support/settings.h"
#include "common/text/charset_conversion.h"
#include "gateway/import/article_msgid.h"
#include "gateway/import/article_state.h"
#include "gateway/import/fido_charset_text.h"
#include "gateway/import/reply_line.h"
#include "gateway/shared/gateway_run.h"

namespace vorkel::importing {

namespace {

using fidonet::Fido;
using fidonet::kSoh;
using support::Cfg;

constexpr std::size_t kSubjectPrefix = 64;
constexpr std::size_t kOriginWidth = 63;

/// " * Origin: " + text cut to fit beside UucpNode + " (" + UucpNode + ")".
std::string OriginLine(const std::string& text) {
  const std::size_t room = kOriginWidth - std::min(kOriginWidth, Cfg.UucpNode.size());
  return " * Origin: " + text.substr(0, room) + " (" + Cfg.UucpNode + ")";
}

/// UucpNode's net/node: its text after the first ":".
std::string NetNode() {
  const std::size_t colon = Cfg.UucpNode.find(':');
  return colon == std::string::npos ? Cfg.UucpNode : Cfg.UucpNode.substr(colon + 1);
}

/// The MSGID of the current part: from the article's Message-ID when it has one, else from
/// the subject and the time.
std::string PartMsgId(const fidonet::MsgHeader& header) {
  const std::string origin = fidonet::OriginAddress(header);
  if (Article.MessageId.empty() || Article.MessageIdMade) {
    return fidonet::MakeMsgId(origin, fidonet::FieldText(header.dateTime),
                              fidonet::FieldBytes(header.subject));
  }
  return ArticleMsgId(origin, Article.WrittenMessageId, Article.CurrentPart);
}

void AppendControlLines(std::string& text) {
  const fidonet::MsgHeader& header = Fido.Header;
  const std::string identifier = PartMsgId(header);
  if (Article.IsMail != 0) {
    text += fidonet::NetmailControlLines(Cfg.UucpNode, Article.Destination, header, identifier);
  } else {
    text += "AREA:" + Article.AreaTag + "\r" + fmt::format("{}MSGID: {}\r", kSoh, identifier);
  }
  const std::string answered = ReplyMsgId();
  if (!answered.empty()) text += fmt::format("{}REPLY: {}\r", kSoh, answered);
}

void AppendBody(std::string& text) {
  const bool severalParts = Article.TotalParts > 1;
  text += Article.SenderLine;
  if (severalParts && Article.CurrentPart > 1) text += std::string(kTextContinued) + "\r";
  text += Article.PartText;
  if (severalParts && Article.CurrentPart < Article.TotalParts) {
    text += std::string("\r") + kContinuedInNextPart;
  }
  text += "\r";
  text += shared::kTearLine;
  text += Article.ExportNote;
  const std::string& organization = Article.Organization;
  text += '\r';
  if (organization.find("* Orig") != std::string::npos) {
    text += organization;
  } else {
    text += OriginLine(organization.empty() ? Cfg.OriginText : organization);
  }
  text += '\r';
}

/// Does text hold " * Orig" from `from` on?  Found by its rare "*", not its common blank.
bool HoldsOrigin(const std::string& text, std::size_t from) {
  for (std::size_t star = text.find("* Orig", from + 1); star != std::string::npos;
       star = text.find("* Orig", star + 1)) {
    if (text[star - 1] == ' ') return true;
  }
  return false;
}

void AppendEchomailEnd(std::string& text, std::size_t afterArea) {
  if (!HoldsOrigin(text, afterArea)) {
    text += '\r';
    text += OriginLine(Cfg.OriginText);
    text += '\r';
  }
  while (!text.empty() && text.back() == '\0') text.pop_back();
  const std::string netNode = NetNode();
  text += "SEEN-BY: ";
  text += netNode;
  text += '\r';
  text += fmt::format("{}PATH: {}\r", kSoh, netNode);
}

/// Does the message hold a character beyond ASCII, in its text or its header fields?
bool NeedsCharsetLine(std::string_view text) {
  const fidonet::MsgHeader& header = Fido.Header;
  return !text::IsAscii(text) || !text::IsAscii(fidonet::FieldText(header.fromName)) ||
         !text::IsAscii(fidonet::FieldText(header.toName)) ||
         !text::IsAscii(fidonet::FieldText(header.subject));
}

}  // namespace

void NumberPartSubject() {
  if (Article.CurrentPart == 1) Article.SavedSubject = fidonet::FieldText(Fido.Header.subject);
  const std::string suffix = fmt::format("  ({}/{})", Article.CurrentPart, Article.TotalParts);
  const std::size_t room = fidonet::kSubjectChars - std::min(fidonet::kSubjectChars, suffix.size());
  const std::size_t kept = std::min(kSubjectPrefix, room);
  fidonet::SetField(Fido.Header.subject,
                    std::string(FittingField(Article.SavedSubject, kept)) + suffix);
}

std::string BuildPartText() {
  std::string text;
  text.reserve(Article.PartText.size() + Article.SenderLine.size() + Article.Organization.size() +
               Cfg.OriginText.size() + 512);
  AppendControlLines(text);
  const std::size_t controlEnd = text.size();
  const std::size_t afterArea = Article.IsMail != 0 ? 0 : Article.AreaTag.size() + 6;
  AppendBody(text);
  if (Article.IsMail == 0) AppendEchomailEnd(text, afterArea);
  // Only a message beyond ASCII declares its charset: ASCII reads the same in all of them.
  if (NeedsCharsetLine(text)) {
    text.insert(controlEnd, fmt::format("{}CHRS: {}\r", kSoh, ImportCharset().chrs));
  }
  return text;
}

}  // namespace vorkel::importing
