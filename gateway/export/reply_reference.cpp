// Reading the REPLY line of an exported message and naming the answered message's Message-ID.
#include "gateway/export/reply_reference.h"

#include <optional>

#include "common/support/settings.h"
#include "common/text/ascii_text.h"
#include "gateway/export/control_lines.h"
#include "gateway/export/message_ids.h"

namespace vorkel::exporting {

std::string ReplyMsgIdOf(std::string_view fidoText) {
  return std::string(text::TrimmedBlanks(ControlLineValue(fidoText, "\x01REPLY:")));
}

std::string ReferencesOf(const std::string& replyMsgId) {
  const std::string origin = replyMsgId.substr(0, replyMsgId.find(' '));
  const std::string& gateway = support::Cfg.UucpNode;
  if (replyMsgId.empty() || origin == gateway || origin == gateway + ".0") return {};
  return MessageIdOfMsgId(replyMsgId).value_or("");
}

}  // namespace vorkel::exporting
