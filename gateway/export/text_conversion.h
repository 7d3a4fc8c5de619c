// A FidoNet message text made plain Internet text, with its area tag and organisation.
#pragma once

namespace vorkel::exporting {

/// Converts Message.Text and sets Message.AreaTag ("NETMAIL" without an "AREA:" first line)
/// and Message.Organization; corrects the addresses of the current header
/// (fidonet::Fido.Header) from the origin line and the INTL or MSGID line; shows
/// "  Now working:  " + area tag + "  " on the activity line; may set StatusMessage
/// kDamagedOrigin.  In order: cut at "SEEN-BY", the area line, routing lines, the origin
/// line, character 26, closing lines, control-line addresses, head control lines, line ends
/// made LF, trim, control characters made "*" and, with Cfg.StripHigh, characters 128..255
/// made plain; with InternetCharset UTF-8 instead the text converted to UTF-8 from the
/// charset of its CHRS line (Message.Charset, read before the control lines go, like
/// Message.ReplyMsgId from the REPLY line).  Each step is one
/// pass or a few linear ones over the text.
void ConvertMessageText();

}  // namespace vorkel::exporting
