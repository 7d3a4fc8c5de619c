// Comparing a packet's password with the configured one, and the text that hides both.
#include "gateway/export/packet_password.h"

#include "common/fidonet/fixed_field.h"
#include "common/support/settings.h"
#include "common/text/ascii_text.h"

namespace vorkel::exporting {

// Decides whether a packet's password matches the setting, and words the refusal with stars in
// place of both passwords. PacketPasswordRefused compares through PacketPasswordOf, the same form
// the caller passes for the message.
std::string PasswordMismatchText(const std::string& packetPassword,
                                 const std::string& configuredPassword) {
  return "< Packet password `" + std::string(packetPassword.size(), '*') + "' does not match `" +
         std::string(configuredPassword.size(), '*') + "'! >";
}

std::string PacketPasswordOf(const fidonet::PacketHeader& header) {
  return text::UpperCased(fidonet::FieldText(header.password));
}

bool PacketPasswordRefused(const fidonet::PacketHeader& header) {
  const std::string& configured = support::Cfg.PacketPassword;
  // The setting is compared as it stands, so it must be in upper case: a field "abc" is compared
  // as "ABC".
  return !configured.empty() && PacketPasswordOf(header) != configured;
}

}  // namespace vorkel::exporting
