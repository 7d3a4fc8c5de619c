// The fields every part of an accepted article shares, set with its first part.
#pragma once

namespace vorkel::importing {

/// Records an unknown sender in the InterNet address list; builds Article.SenderLine; sets
/// the from and to fields of Fido.Header (the recipient resolved, "All" when there is none,
/// given capitals when it begins in lower case), the destination (GateNode unless the
/// network address list names the recipient's node) and the attribute word: netmail to
/// GateNode 512, other netmail NetmailAttributes (+ 2 for flavour "C"), echomail
/// EchoAttributes.
void SetMessageFields();

}  // namespace vorkel::importing
