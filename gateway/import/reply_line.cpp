// Finding the answered article's Message-ID and the MSGID the gateway gives it.
#include "gateway/import/reply_line.h"

#include <optional>
#include <string_view>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/stored_message.h"
#include "gateway/import/article_msgid.h"
#include "gateway/import/article_state.h"
#include "gateway/shared/thread_ids.h"

namespace vorkel::importing {

namespace {

/// The text between the "<" and ">" of the last (or first) bracketed identifier of value.
std::string_view BracketedId(std::string_view value, bool last) {
  const std::size_t open = last ? value.rfind('<') : value.find('<');
  if (open == std::string_view::npos) return {};
  const std::size_t close = value.find('>', open);
  if (close == std::string_view::npos || close == open + 1) return {};
  return value.substr(open + 1, close - open - 1);
}

}  // namespace

std::string ReplyMsgId() {
  std::string_view answered = BracketedId(Article.References, true);
  if (answered.empty()) answered = BracketedId(Article.InReplyTo, false);
  if (answered.empty()) return {};
  if (const std::optional<std::string> msgId = shared::MsgIdOfExportedMessageId(answered))
    return *msgId;
  return ArticleMsgId(fidonet::OriginAddress(fidonet::Fido.Header), answered, 1);
}

}  // namespace vorkel::importing
