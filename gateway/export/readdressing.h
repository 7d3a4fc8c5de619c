// A netmail for a FidoNet user of the gateway's own domain, written anew for that user's node.
#pragma once
#include <string>

#include "gateway/export/mail_journal.h"

namespace vorkel::exporting {

/// The FidoNet node of the current message's recipient at the gateway's domain:
/// Message.RecipientNode from the reply mapping, else the network address list's entry for
/// the reply address's part before "@" (a "to: " line names the user by alias); empty when
/// neither knows one.
std::string GatewayRecipientNode();

/// Writes the current message anew in NetmailDir (WriteStoredMessage) from its origin to
/// node, with its to name, from name and subject, the converted text with every LF made CR
/// and NetmailAttributes, and journals it for source.  The current header stays.  False on
/// a failure (shown and logged).
bool ReaddressCurrentNetmail(const std::string& node, const PassedSource& source);

}  // namespace vorkel::exporting
