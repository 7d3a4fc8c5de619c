// A strict reader of whole packet files for the tests: every byte must belong somewhere.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/fidonet/packet.h"

namespace vorkel::test {

struct ParsedMessage {
  fidonet::PackedMessageHeader header;
  std::string date;  // the 20 bytes
  std::string to, from, subject, text;
};

struct ParsedPacket {
  fidonet::PacketHeader header;
  std::vector<ParsedMessage> messages;
  bool complete = false;  // ended by the two-byte end marker, nothing after it
};

/// Takes a NUL-terminated string from pos; false when no NUL follows.
inline bool TakeString(std::string_view data, std::size_t& pos, std::string& out) {
  const std::size_t end = data.find('\0', pos);
  if (end == std::string_view::npos) return false;
  out = std::string(data.substr(pos, end - pos));
  pos = end + 1;
  return true;
}

inline ParsedPacket ParsePacket(std::string_view data) {
  ParsedPacket packet;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  packet.header = fidonet::DecodePacketHeader(bytes, data.size());
  std::size_t pos = fidonet::kPacketHeaderSize;
  while (pos + 2 <= data.size()) {
    if (bytes[pos] == 0 && bytes[pos + 1] == 0) {
      packet.complete = pos + 2 == data.size();
      return packet;
    }
    if (pos + fidonet::kPackedMessageHeaderSize + 20 > data.size()) return packet;
    ParsedMessage message;
    message.header =
        fidonet::DecodePackedMessageHeader(bytes + pos, fidonet::kPackedMessageHeaderSize);
    pos += fidonet::kPackedMessageHeaderSize;
    message.date = std::string(data.substr(pos, 20));
    pos += 20;
    if (!TakeString(data, pos, message.to) || !TakeString(data, pos, message.from) ||
        !TakeString(data, pos, message.subject) || !TakeString(data, pos, message.text)) {
      return packet;
    }
    packet.messages.push_back(std::move(message));
  }
  return packet;
}

}  // namespace vorkel::test
