// An accepted article turned into one or more FidoNet messages: echomail or netmail.
#pragma once

namespace vorkel::importing {

/// For an article whose header was read and accepted (its file open): reads the body part
/// by part, tests each part, sets the message fields with the first, and writes every part
/// as netmail (mail) or echomail (news).  After the last part the article file is deleted
/// and the result ("name Forwarded to: destination or area") logged; a part that fails its
/// tests ends the article through SetArticleAside (earlier parts stay written).
void BuildMessages();

}  // namespace vorkel::importing
