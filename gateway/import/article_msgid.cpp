// Making an imported article's MSGID from its Message-ID.
#include "gateway/import/article_msgid.h"

#include <fmt/format.h>

#include "common/fidonet/stored_message.h"
#include "common/text/ascii_text.h"
#include "gateway/shared/carried_message_id.h"

namespace vorkel::importing {

// Builds the MSGID from two forms of one identifier: the lower-cased key makes the serial
// independent of case, and a number behind a blank keeps the parts apart, so part 2 of "A@b" is
// hashed as "a@b 2".
std::string ArticleMsgId(const std::string& originAddress, std::string_view messageId, int part) {
  std::string key = text::LowerCased(messageId);
  if (part > 1) key += fmt::format(" {}", part);
  const std::string carried = "<" + std::string(messageId) + ">";
  const bool carries =
      carried.size() <= shared::kMaxCarriedMessageId && shared::IsPlainMessageId(carried);
  return fidonet::HashMsgId(carries ? carried : originAddress, key);
}

}  // namespace vorkel::importing
