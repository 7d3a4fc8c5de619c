// Stored netmail message files (*.MSG): reading with the zone rules, writing, message identifiers.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "common/fidonet/msg_header.h"

namespace vorkel::fidonet {

/// Starts a control line of a message text (MSGID, INTL, PATH, ...).
inline constexpr char kSoh = '\x01';

/// Reads dir + name: the first 190 bytes into Fido.Header (missing bytes as 0); when the file
/// is longer, the rest into text (else text is left as it was and no control line is read).
/// An INTL line sets the header's destination and origin addresses; without one both points
/// become 0 and a MSGID zone that differs from the destination zone becomes both zones
/// (logged as "< Route changed from: ... >" when Cfg.LogLevel > 2).  Points outside 0..255
/// become 0; a destination zone outside 1..1000 sets StatusMessage "< " + address +
/// " May be an invalid zone! >" (also logged when Cfg.LogLevel > 2).  Sets ErrorStatus (0 or
/// the open/read code; on an open failure header and text keep their contents).
void ReadStoredMessage(const std::string& dir, const std::string& name, std::string& text);

/// Creates the next numbered "*.MSG" in dir (NextFileName, width 1) holding the header
/// (names and subject cut at their first NUL, trailing blanks dropped, at most 35/35/71
/// characters, NUL-padded; today's date field; attributes 0 written as 35) followed by
/// SOH "INTL " destination " " origin CR, SOH "FMPT " point CR when the origin point is not 0,
/// SOH "TOPT " point CR when the destination point is not 0, SOH "MSGID: " id CR, the text
/// (a CR added when it does not end with one) and a NUL.  Sets Fido.Header to the header
/// written.  The file is written in one write with the abort check held.  Sets ErrorStatus.
void WriteStoredMessage(const std::string& origin, const std::string& destination,
                        std::uint16_t attributes, const std::string& toName,
                        const std::string& fromName, const std::string& subject, std::string text,
                        const std::string& dir);

/// SOH "INTL " destination " " origin CR, then SOH "FMPT " / "TOPT " + point CR for a point
/// of header that is not 0 (tossers take points only from these), then SOH "MSGID: " id CR.
std::string NetmailControlLines(const std::string& origin, const std::string& destination,
                                const MsgHeader& header, const std::string& identifier);

/// Creates the next numbered "*.MSG" in dir holding the 190 bytes of header and then text as
/// given, whole or not at all (CreateWholeFile: no mail processor meets a cut message), with
/// the abort check held.  name is the file's name when it was made.  Returns the status and
/// sets ErrorStatus.
int CreateNumberedMessage(const std::string& dir, const MsgHeader& header, const std::string& text,
                          std::string& name);

/// FormatAddress of header's origin: the origin text of its MakeMsgId.
std::string OriginAddress(const MsgHeader& header);

/// A message identifier: origin (an address text), a blank, the two upper-case hex digits of
/// the byte sum of the 72-byte subjectField (16 added when the sum is below 16; bytes it lacks
/// count as NUL), and the time of dateField (its characters 12..19, counting from 1) without
/// the colons.
std::string MakeMsgId(const std::string& origin, const std::string& dateField,
                      const std::string& subjectField);

/// The identifier of a message made from an article that has a Message-ID: origin, a blank,
/// and the eight upper-case hex digits of the FNV-1a 32-bit hash of key (the Message-ID,
/// with what tells the parts of one article apart).  The same key always gives the same
/// serial, and thousands of articles of one Date get as many serials (MakeMsgId's subject
/// sum and time give them a few, which a tosser's duplicate check then drops).
std::string HashMsgId(const std::string& origin, std::string_view key);

}  // namespace vorkel::fidonet
