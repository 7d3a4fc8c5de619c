// Setting the header fields that every part of an article shares.
#include "gateway/import/message_fields.h"

#include <string>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/msg_header.h"
#include "common/fidonet/node_address.h"
#include "common/lists/address_lists.h"
#include "common/support/settings.h"
#include "gateway/import/article_state.h"
#include "gateway/import/capitalize_words.h"
#include "gateway/import/fido_charset_text.h"
#include "gateway/import/recipient.h"

namespace vorkel::importing {

namespace {

using fidonet::Fido;
using fidonet::kNameChars;
using support::Cfg;

constexpr int kHoldAttribute = 512;
constexpr int kCrashAttribute = 2;

// Find the sender's address, and add it with the sender's name when that finds nothing.
void LearnSender() {
  lists::LearnInternetEntry(Cfg.InternetListFile, Article.SenderAddress, Article.SenderName);
}

// An article without a sender address leaves the line empty, so nothing goes before the body. The
// two CRs end the line and leave an empty one ahead of the part text, since BuildPartText puts
// SenderLine in front of each part.
void BuildSenderLine() {
  Article.SenderLine.clear();
  if (Article.SenderAddress.empty()) return;
  Article.SenderLine = "Fm IntrNet:  " + Article.SenderAddress;
  if (!Article.Newsgroup.empty()) Article.SenderLine += "  [" + Article.Newsgroup + "]";
  Article.SenderLine += "\r\r";
}

// Expects Destination to hold GateNode already. A name that does not resolve, or is "All", puts
// GateNode back, whatever the lookup left there.
void SetRecipient() {
  std::string& name = Article.RecipientName;
  if (!name.empty()) {
    if (ResolveImportRecipient()) {
      name = Article.ResolvedName;
    } else {
      Article.Destination = Cfg.GateNode;
    }
  }
  if (name.empty()) name = "All";
  if (name == "All") Article.Destination = Cfg.GateNode;
  // The cast makes bytes beyond ASCII count as above 'Z' instead of negative, so a name starting
  // with one goes through CapitalizeWords too.
  if (!name.empty() && static_cast<unsigned char>(name.front()) > 'Z') name = CapitalizeWords(name);
  fidonet::SetField(Fido.Header.toName, FittingField(name, kNameChars));
}

// The GateNode test comes before the flavour: mail staying at the gateway gets 512 alone, without
// NetmailAttributes or the 2 of flavour "C".
int AttributeWord() {
  if (Article.IsMail == 0) return Cfg.EchoAttributes;
  if (Article.Destination == Cfg.GateNode) return kHoldAttribute;
  return Cfg.NetmailAttributes + (Article.Flavour == "C" ? kCrashAttribute : 0);
}

}  // namespace

void SetMessageFields() {
  LearnSender();
  BuildSenderLine();
  fidonet::SetField(Fido.Header.fromName, FittingField(Article.SenderName, kNameChars));
  // This default must stand before SetRecipient, and the address and attribute must follow it,
  // because both are taken from the final Destination.
  Article.Destination = Cfg.GateNode;
  SetRecipient();
  fidonet::MsgHeader& header = Fido.Header;
  fidonet::ParseAddress(Article.Destination, header.destZone, header.destNet, header.destNode,
                        header.destPoint);
  header.attribute = AttributeWord() & 0xFFFF;
}

}  // namespace vorkel::importing
