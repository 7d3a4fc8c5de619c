// MSGIDs that carry a Message-ID as their origin, so that either side can name the other's id.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vorkel::shared {

/// The longest Message-ID, angle brackets included, that the import carries in a MSGID.
/// CrashMail II compares only the first 79 characters of a MSGID in its duplicate check:
/// 70, a blank and the eight-digit serial fit, so the parts of one article (which differ only
/// in their serials) are not taken for one message.  A longer Message-ID gets a MSGID of the
/// gateway's node instead.
inline constexpr std::size_t kMaxCarriedMessageId = 70;

/// The longest Message-ID a news server takes, angle brackets included.
inline constexpr std::size_t kMaxMessageId = 250;

/// Is text "<" + left + "@" + right + ">" of at most kMaxMessageId characters, left and right
/// not empty and of printable ASCII other than blank, "<", ">" and "@"?  Such an identifier
/// can stand in a header line or a control line as it is.
bool IsPlainMessageId(std::string_view text);

/// The Message-ID that msgId carries: its origin (the text before its first blank) when that
/// is a plain Message-ID (IsPlainMessageId) and the rest, blanks trimmed, is a serial of 1 to
/// 8 hex digits; nothing for any other MSGID.  "<tunes.7@example.com> 1A2B3C4D" gives
/// "<tunes.7@example.com>".
std::optional<std::string> CarriedMessageId(std::string_view msgId);

}  // namespace vorkel::shared
