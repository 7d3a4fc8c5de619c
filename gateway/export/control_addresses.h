// The message's true origin and destination, read from its INTL or MSGID control line.
#pragma once
#include <string>

#include "common/fidonet/msg_header.h"

namespace vorkel::exporting {

/// With a character 1 + "INTL " in text: the rest of that line (up to the next CR, or LF
/// when no CR follows) holds the destination, a blank and the origin, parsed into header's
/// destination and origin address.  Else with a character 1 + "MSGID": the address after
/// "MSGID", one more character and any blanks, at most 12 characters up to a blank, is
/// parsed into the origin address.  Else nothing changes.
void ReadControlAddresses(const std::string& text, fidonet::MsgHeader& header);

}  // namespace vorkel::exporting
