// The References of an exported reply: the Message-ID the export gives the message it answers.
#pragma once
#include <string>
#include <string_view>

namespace vorkel::exporting {

/// The value of a FidoNet text's REPLY control line (the MSGID of the message it answers),
/// blanks trimmed; "" when it has none.
std::string ReplyMsgIdOf(std::string_view fidoText);

/// The Message-ID the export gives (or gave) the message whose MSGID is replyMsgId
/// (MessageIdOfMsgId): for a MSGID that carries a Message-ID, as the import's MSGIDs of
/// articles from Usenet do, that Message-ID.  "" when there is none to name: no REPLY, a
/// MSGID of another form, or one of the gateway's own node (UucpNode), which names an article
/// imported with a MSGID that does not carry its Message-ID (one too long to carry, or one of
/// a run before MSGIDs carried them), whose hash cannot give it back.
std::string ReferencesOf(const std::string& replyMsgId);

}  // namespace vorkel::exporting
