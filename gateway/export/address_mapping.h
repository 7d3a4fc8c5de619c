// Who an exported message is from and to on the Internet: the sender's name at the
// gateway's domain, and the address a netmail goes to or an echomail replies to.
#pragma once
#include <string>

namespace vorkel::exporting {

enum class SenderMapping {
  kMapped,
  kZoneMismatch,  // netmail: the zone notice is due and the message stays; echomail: no sender
};

/// From the current header (fidonet::Fido.Header).  A network address list entry for the
/// from name (cut to the list's name width) at the origin address gives
/// Message.SenderInternetName (its alias) and SenderFullName (its name).  Otherwise echomail
/// from another zone than its destination's takes Cfg.GateNode as its origin; when the zones
/// still differ the sender values stay empty and kZoneMismatch is returned.  Else the full
/// name is the from name without double quotes, the Internet name InternetNameOf it, and both
/// are learned with AddNetworkEntry at the origin address (not when the name is empty).
SenderMapping MapSender(bool isNetmail);

/// After MapSender: a message it left without a sender (echomail whose zone it could not
/// settle, a message without a from name) still goes from someone, not learned into the
/// list: the from name without double quotes, or "Unknown" when that makes no Internet name.
void EnsureSender();

/// Echomail to "All" (any case): no reply values.  A reply address already taken from a
/// "to: " line stays.  Else the to name is looked up in the network address list (any node):
/// Message.ReplyAddress becomes alias + Cfg.InternetDomain, ReplyName the entry's name,
/// RecipientNode and RecipientFlavour the entry's; else ReplyName is the to name and an
/// InterNet address list entry gives ReplyAddress and ReplyName.
void MapReply(bool isNetmail);

/// Does address lie at the gateway's own domain (contains Cfg.InternetDomain, when set)?
bool IsGatewayAddress(const std::string& address);

}  // namespace vorkel::exporting
