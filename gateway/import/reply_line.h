// The REPLY control line of an imported article that answers another.
#pragma once
#include <string>

namespace vorkel::importing {

/// The MSGID of the message the current article answers, or "" when it answers none.  The
/// answered one is the last Message-ID of its "References:" line, or without one the first
/// of its "In-Reply-To:" line.  A Message-ID the export made from a MSGID gives that MSGID
/// back (shared::MsgIdOfExportedMessageId); any other gives the MSGID the import gives (or
/// gave) the first part of an article with that Message-ID (ArticleMsgId).
std::string ReplyMsgId();

}  // namespace vorkel::importing
