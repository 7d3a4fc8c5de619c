// The address lines ("from:", "fm:", "to: ") that FidoNet users put at the head of a netmail
// text to choose their Internet name and their correspondent.
#pragma once

namespace vorkel::exporting {

/// Netmail only.  Passes over Message.Text while the previous one took a line; a pass clears
/// Message.AddressLineTaken, then:
/// - in the text's first 200 characters, lower-cased, "from:" (the value 6 characters after
///   its "f"), or when absent "fm:" (4 after): when its LF lies before character 120 and an
///   "@" between the value's start and that LF, the value (blanks trimmed, lower-cased, cut
///   at a blank) chooses the sender: SenderFullName the header's from name, SenderInternetName
///   its part before "@" (cut to the alias width), learned with AddNetworkEntry and the
///   header's origin; the line from "from:" through its LF goes, and the flag is set;
/// - "to: " the same way (the value right after it) gives Message.ReplyAddress;
/// - a reply address with "@" is learned with AddInternetEntry and the header's to name,
///   unless that is "All" or, upper-cased, "SYSOP" (written in the pass that took it: a later
///   pass would write the same record again); one without "@" is cleared.
/// Then the text is trimmed.
void TakeAddressLines();

}  // namespace vorkel::exporting
