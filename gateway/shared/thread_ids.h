// The MSGID behind a Message-ID the export made, so that a Usenet reply names it in FidoNet.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vorkel::shared {

/// The MSGID of the FidoNet message that the export gave messageId (with or without its
/// angle brackets): a Message-ID "<" + serial in 11 decimal digits + "." +
/// zone-net-node[-point][.domain] + ".vk" + token + InternetDomain + ">" gives
/// "zone:net/node[.point][@domain]" + " " + the serial as 8 lower-case hex digits.  Nothing
/// for a Message-ID of another form or another domain.
std::optional<std::string> MsgIdOfExportedMessageId(std::string_view messageId);

}  // namespace vorkel::shared
