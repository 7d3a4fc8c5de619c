// Reading the REPLY line of an exported message and naming the answered message's Message-ID.
#include "gateway/export/reply_reference.h"

#include <optional>

#include "common/support/settings.h"
#include "common/text/ascii_text.h"
#include "gateway/export/message_ids.h"

namespace vorkel::exporting {

std::string ReplyMsgIdOf(std::string_view fidoText) {
  constexpr std::string_view kMark = "\x01REPLY:";
  const std::size_t at = fidoText.find(kMark);
  if (at == std::string_view::npos) return {};
  std::string_view value = fidoText.substr(at + kMark.size());
  value = value.substr(0, value.find_first_of("\r\n"));
  return std::string(text::TrimmedBlanks(value));
}

std::string ReferencesOf(const std::string& replyMsgId) {
  const std::string origin = replyMsgId.substr(0, replyMsgId.find(' '));
  const std::string& gateway = support::Cfg.UucpNode;
  if (replyMsgId.empty() || origin == gateway || origin == gateway + ".0") return {};
  return MessageIdOfMsgId(replyMsgId).value_or("");
}

}  // namespace vorkel::exporting
