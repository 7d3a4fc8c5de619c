// Mapping a message's sender and recipient through the two address lists.
#include "gateway/export/address_mapping.h"

#include <algorithm>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/node_address.h"
#include "common/lists/address_lists.h"
#include "common/lists/address_records.h"
#include "common/support/settings.h"
#include "common/text/ascii_text.h"
#include "gateway/export/export_state.h"
#include "gateway/export/internet_name.h"

namespace vorkel::exporting {

namespace {

using fidonet::Fido;
using support::Cfg;

// Reads the header at call time, so once MapSender has put the gate node there, LearnNewSender
// stores its entry under that address.
std::string OriginText() {
  const fidonet::MsgHeader& h = Fido.Header;
  return fidonet::FormatAddress(h.origZone, h.origNet, h.origNode, h.origPoint);
}

// A longer name would never equal the list's cut copy: it would be added again each time.
std::string FromNameWithinList() {
  return fidonet::FieldText(Fido.Header.fromName).substr(0, lists::kNetworkName.width);
}

// Message is written on a hit only; after a miss MapSender can still return kZoneMismatch with the
// sender values untouched.
bool FindKnownSender(const std::string& fromName) {
  std::string alias, name, node, flavour;
  if (!lists::FindNetworkEntry(Cfg.AddressListFile, fromName, OriginText(), alias, name, node,
                               flavour)) {
    return false;
  }
  Message.SenderInternetName = alias;
  Message.SenderFullName = name;
  return true;
}

void LearnNewSender(std::string fullName) {
  fullName.erase(std::remove(fullName.begin(), fullName.end(), '"'), fullName.end());
  Message.SenderFullName = fullName;
  Message.SenderInternetName = InternetNameOf(fullName);
  // The full name is already set here, but EnsureSender tests the Internet name alone and so
  // replaces both.
  if (Message.SenderInternetName.empty()) return;
  lists::AddNetworkEntry(Cfg.AddressListFile, Message.SenderInternetName, fullName, OriginText());
}

bool FindNetworkRecipient(const std::string& toName) {
  std::string alias, name, node, flavour;
  if (!lists::FindNetworkEntry(Cfg.AddressListFile, toName, "", alias, name, node, flavour)) {
    return false;
  }
  // Nothing is put between the two parts, so InternetDomain has to bring its own "@".
  Message.ReplyAddress = alias + Cfg.InternetDomain;
  Message.ReplyName = name;
  Message.RecipientNode = node;
  Message.RecipientFlavour = flavour;
  return true;
}

void FindInternetRecipient(const std::string& toName) {
  // Set before the lookup, so that a miss still leaves a name to reply to, without an address.
  Message.ReplyName = toName;
  std::string address, name, date;
  if (!lists::FindInternetEntry(Cfg.InternetListFile, toName, address, name, date)) return;
  Message.ReplyAddress = address;
  Message.ReplyName = name;
}

}  // namespace

SenderMapping MapSender(bool isNetmail) {
  const std::string fromName = FromNameWithinList();
  if (FindKnownSender(fromName)) return SenderMapping::kMapped;
  fidonet::MsgHeader& h = Fido.Header;
  // ParseAddress overwrites the shared header's origin. With origin 1:2/3, destination zone 2 and
  // GateNode 2:5/6, the origin becomes 2:5/6 and the test below passes.
  if (!isNetmail && h.destZone != h.origZone) {
    fidonet::ParseAddress(Cfg.GateNode, h.origZone, h.origNet, h.origNode, h.origPoint);
  }
  // Netmail arrives here with its origin unchanged; echomail fails only when the gate node's zone
  // differs from the destination's too.
  if (h.destZone != h.origZone) return SenderMapping::kZoneMismatch;
  LearnNewSender(fromName);
  return SenderMapping::kMapped;
}

void MapReply(bool isNetmail) {
  const std::string toName = fidonet::FieldText(Fido.Header.toName);
  if (!isNetmail && text::UpperCased(toName) == "ALL") {
    Message.ReplyName.clear();
    Message.ReplyAddress.clear();
    return;
  }
  // Returning here also leaves ReplyName and the recipient fields as they are.
  if (!Message.ReplyAddress.empty()) return;
  if (!FindNetworkRecipient(toName)) FindInternetRecipient(toName);
}

void EnsureSender() {
  if (!Message.SenderInternetName.empty()) return;
  // The name is taken at full length, since nothing here is stored in or compared with the list.
  std::string name = fidonet::FieldText(Fido.Header.fromName);
  std::erase(name, '"');
  if (InternetNameOf(name).empty()) name = "Unknown";
  Message.SenderFullName = name;
  Message.SenderInternetName = InternetNameOf(name);
}

bool IsGatewayAddress(const std::string& address) {
  // Searching for an empty domain would succeed at position 0 and make every address the gateway's
  // own, hence the first test.
  return !Cfg.InternetDomain.empty() && address.find(Cfg.InternetDomain) != std::string::npos;
}

}  // namespace vorkel::exporting
