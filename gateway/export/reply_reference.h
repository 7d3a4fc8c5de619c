// The References of an exported reply: the Message-ID the export gives the message it answers.
#pragma once
#include <string>
#include <string_view>

namespace vorkel::exporting {

/// The value of a FidoNet text's REPLY control line (the MSGID of the message it answers),
/// blanks trimmed; "" when it has none.
std::string ReplyMsgIdOf(std::string_view fidoText);

/// The Message-ID the export gives (or gave) the message whose MSGID is replyMsgId
/// (MessageIdOfMsgId), or "" when there is none to name: no REPLY, a MSGID of another form,
/// or one of the gateway's own node (UucpNode), which names an article that came from Usenet
/// and whose Message-ID its MSGID's hash cannot give back.
std::string ReferencesOf(const std::string& replyMsgId);

}  // namespace vorkel::exporting
