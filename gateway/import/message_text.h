// The FidoNet text of one part of an imported article, control lines and origin included.
#pragma once
#include <string>

namespace vorkel::importing {

inline constexpr const char* kTextContinued = "       [  Text Continued  ]";
inline constexpr const char* kContinuedInNextPart = "       [  Text continued in next part  ]";

/// For an article of several parts: keeps the subject of the first part and sets the
/// subject field to it + "  (part/total)"; the subject is shortened so that the suffix
/// always shows within the 71 characters.
void NumberPartSubject();

/// The text of the current part, each line ending in CR.  Netmail: INTL (FMPT and TOPT for
/// points), MSGID (ArticleMsgId of the Message-ID and the part number; MakeMsgId when the
/// article had none), the sender line, the part (between the continuation markers of a part
/// of several), tear line + export note, origin line.  Echomail: AREA, MSGID, the same, an
/// origin line of OriginText when none is there yet, SEEN-BY and PATH.  No NUL at the end.
std::string BuildPartText();

}  // namespace vorkel::importing
