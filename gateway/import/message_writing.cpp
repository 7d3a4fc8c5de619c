// Handing a built part to the netmail writer or the run's packet.
#include "gateway/import/message_writing.h"

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/msg_header.h"
#include "common/fidonet/packet_writer.h"
#include "common/support/settings.h"
#include "gateway/import/article_state.h"
#include "gateway/import/netmail_delivery.h"

namespace vorkel::importing {

using fidonet::Fido;
using support::Cfg;

// Header and text are joined in one buffer, so WriteNetmailPart gets the message as a single
// piece. The caller keeps path even when the status is not 0, because taking back a failed article
// goes through the recorded paths.
int WriteNetmail(const std::string& text, std::string& path) {
  const auto header = fidonet::EncodeMsgHeader(Fido.Header);
  std::string bytes(header.begin(), header.end());
  bytes += text;
  return WriteNetmailPart(bytes, Article.CurrentPart, path);
}

// Only net and node are copied: the packed header has no place here for the zone and point that
// Fido.Header holds. The strings go in the order date, to, from, subject, so the recipient comes
// before the sender.
int WriteEchomail(const std::string& text) {
  const fidonet::MsgHeader& header = Fido.Header;
  fidonet::PackedMessageHeader packed;
  packed.messageType = 2;
  packed.origNode = header.origNode;
  packed.destNode = header.destNode;
  packed.origNet = header.origNet;
  packed.destNet = header.destNet;
  packed.attribute = header.attribute;
  packed.cost = 0;
  return fidonet::AppendPacketMessage(
      packed, fidonet::FieldBytes(header.dateTime), fidonet::FieldBytes(header.toName),
      fidonet::FieldBytes(header.fromName), fidonet::FieldBytes(header.subject), text);
}

}  // namespace vorkel::importing
