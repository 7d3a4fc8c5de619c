// A netmail for a FidoNet user of the gateway's own domain, written anew for that user's node.
#include "gateway/export/readdressing.h"

#include <algorithm>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/stored_message.h"
#include "common/lists/address_lists.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/export/export_state.h"
#include "gateway/shared/run_summary.h"
#include "gateway/shared/status_lines.h"

namespace vorkel::exporting {

using fidonet::Fido;
using fidonet::FieldText;
using support::Cfg;

std::string GatewayRecipientNode() {
  if (!Message.RecipientNode.empty()) return Message.RecipientNode;
  // Without an "@", find gives npos and substr keeps the whole address as the alias.
  const std::string alias = Message.ReplyAddress.substr(0, Message.ReplyAddress.find('@'));
  std::string foundAlias, name, node, flavour;
  // node stays empty when nothing fills it, and Decide answers an empty node with the no-address
  // notice.
  lists::FindNetworkEntry(Cfg.AddressListFile, alias, "", foundAlias, name, node, flavour);
  return node;
}

bool ReaddressCurrentNetmail(const std::string& node, const PassedSource& source) {
  // A copy, not a reference: it is put back after the write, because Readdressed still tests the
  // to name in Fido.Header.
  const fidonet::MsgHeader current = Fido.Header;
  std::string text = Message.Text;
  std::replace(text.begin(), text.end(), '\n', '\r');
  fidonet::WriteStoredMessage(fidonet::OriginAddress(current), node, Cfg.NetmailAttributes,
                              FieldText(current.toName), FieldText(current.fromName),
                              FieldText(current.subject), text, Cfg.NetmailDir);
  // Taken right after the write, before a later call can change the shared status.
  const int status = support::Status.ErrorStatus;
  Fido.Header = current;
  if (status != 0) {
    shared::ReportFileError(Cfg.NetmailDir, status);
    return false;
  }
  // Journalled after the copy is written and before the caller deletes the original, so the next
  // run after a stop between the two finishes the deletion instead of writing a second copy.
  JournalReaddressed(node, source);
  shared::CountForwarded();
  return true;
}

}  // namespace vorkel::exporting
