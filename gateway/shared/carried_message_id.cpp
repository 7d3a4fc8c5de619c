// Telling a MSGID that carries a Message-ID, and the identifiers that can be carried.
#include "gateway/shared/carried_message_id.h"

#include <algorithm>

#include "common/text/ascii_text.h"

namespace vorkel::shared {

namespace {

// Recognises a MSGID of the form "<left@right> serial" and extracts the bracketed Message-ID.
// CarriedMessageId splits at the first blank and has IsPlainMessageId check the front half. This
// character test refuses blanks, control characters, brackets and "@" on both sides, so an
// accepted identifier has exactly one "@".
bool IsIdCharacter(char c) { return c > ' ' && c < '\x7F' && c != '<' && c != '>' && c != '@'; }

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

bool IsPlainMessageId(std::string_view text) {
  if (text.size() > kMaxMessageId || !text.starts_with('<') || !text.ends_with('>')) return false;
  // The two brackets are different characters, so text has at least two here and the subtraction
  // cannot wrap.
  const std::string_view core = text.substr(1, text.size() - 2);
  const std::size_t at = core.find('@');
  // Refuses "<@host>" and "<user@>", where one side is empty.
  if (at == std::string_view::npos || at == 0 || at + 1 == core.size()) return false;
  const std::string_view left = core.substr(0, at);
  const std::string_view right = core.substr(at + 1);
  return std::all_of(left.begin(), left.end(), IsIdCharacter) &&
         std::all_of(right.begin(), right.end(), IsIdCharacter);
}

std::optional<std::string> CarriedMessageId(std::string_view msgId) {
  msgId = text::TrimmedBlanks(msgId);
  const std::size_t blank = msgId.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::string_view origin = msgId.substr(0, blank);
  const std::string_view serial = text::WithoutLeadingBlanks(msgId.substr(blank + 1));
  // "<a1@host> 1f3c" gives "<a1@host>", while "2:250/1 1f3c" gives nullopt. A further word after
  // the serial also fails, since a blank is no hex digit.
  if (!IsPlainMessageId(origin) || serial.empty() || serial.size() > 8 ||
      !std::all_of(serial.begin(), serial.end(), IsHexDigit))
    return std::nullopt;
  return std::string(origin);
}

}  // namespace vorkel::shared
