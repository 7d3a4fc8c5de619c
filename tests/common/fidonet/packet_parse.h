// A strict reader of whole packet files for the tests: every byte must belong somewhere.
#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/fidonet/packet_format.h"

namespace vorkel::test {

struct ParsedMessage {
  fidonet::PackedMessageHeader header;
  std::string date;  // the 20 bytes
  std::string to, from, subject, text;
};

struct ParsedPacket {
  fidonet::PacketHeader header;
  std::vector<ParsedMessage> messages;
  bool complete = false;     // ended by the two-byte end marker, nothing after it
  std::size_t wholeEnd = 0;  // the offset after the header and the last whole message
};

/// The packet in data, message by message as far as each is whole: a packed message header,
/// the date-time (19 characters and its NUL, filling its 20 bytes), three strings and the
/// text, each ending at its first NUL.  Parsing stops at the end marker or at the first
/// message that is not whole.
inline ParsedPacket ParsePacket(std::string_view data) {
  ParsedPacket packet;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  packet.header = fidonet::DecodePacketHeader(bytes, data.size());
  std::size_t pos = fidonet::kPacketHeaderSize;
  packet.wholeEnd = std::min(pos, data.size());
  while (pos + fidonet::kPacketEndMarkerSize <= data.size()) {
    if (bytes[pos] == 0 && bytes[pos + 1] == 0) {
      packet.complete = pos + fidonet::kPacketEndMarkerSize == data.size();
      return packet;
    }
    const std::size_t strings = pos + fidonet::kPackedMessageHeaderSize;
    if (strings + fidonet::kPacketDateFieldSize > data.size()) return packet;
    // The message runs through the fifth NUL: date-time, to, from, subject and text.
    std::size_t end = strings;
    for (int nul = 0; nul < 5 && end != std::string_view::npos; ++nul) {
      end = data.find('\0', end);
      if (end != std::string_view::npos) ++end;
    }
    if (end == std::string_view::npos) return packet;
    const fidonet::PacketMessageStrings split =
        fidonet::SplitPacketMessageStrings(data.substr(strings, end - strings));
    if (split.dateTime.size() != fidonet::kPacketDateFieldSize - 1) return packet;
    ParsedMessage message;
    message.header =
        fidonet::DecodePackedMessageHeader(bytes + pos, fidonet::kPackedMessageHeaderSize);
    message.date = std::string(split.dateTime) + '\0';
    message.to = split.toName;
    message.from = split.fromName;
    message.subject = split.subject;
    message.text = split.text;
    packet.messages.push_back(std::move(message));
    pos = end;
    packet.wholeEnd = pos;
  }
  return packet;
}

}  // namespace vorkel::test
