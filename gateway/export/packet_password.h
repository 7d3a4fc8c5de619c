// The packet password test of the export: a packet from a node that does not know the password.
#pragma once
#include <string>

#include "common/fidonet/packet_format.h"

namespace vorkel::exporting {

/// "< Packet password `" + the packet's password as stars + "' does not match `" + the
/// configured one as stars + "'! >": one "*" per character, so neither is ever shown.
std::string PasswordMismatchText(const std::string& packetPassword,
                                 const std::string& configuredPassword);

/// True when Cfg.PacketPassword is set and differs from the header's password field (cut at
/// its first NUL, upper-cased); an empty setting refuses no packet.
bool PacketPasswordRefused(const fidonet::PacketHeader& header);

/// The header's password as compared: cut at its first NUL, upper-cased.
std::string PacketPasswordOf(const fidonet::PacketHeader& header);

}  // namespace vorkel::exporting
