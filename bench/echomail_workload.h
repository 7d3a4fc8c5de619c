// Deterministic echomail packets for the export benchmark and end-to-end tests.
#pragma once
#include <cstdint>
#include <string>

namespace vorkel::bench {

/// The node the workload's packets and messages come from, and the gateway node they are for.
inline constexpr const char* kEchomailOrigin = "2:250/7";
inline constexpr const char* kEchomailDestination = "2:250/99";

struct EchomailSpec {
  int messageCount = 10000;
  std::uint32_t seed = 1;
  int senders = 500;           // distinct from names, taken in turn
  int minMessageBytes = 2048;  // the workload article a message's text is made from
  int maxMessageBytes = 4096;
  int firstIndex = 0;
};

/// One packed message's strings.
struct EchomailMessage {
  std::string dateTime;  // "dd Mon yy  hh:mm:ss"
  std::string to, from, subject;
  std::string text;      // FidoNet form: CR line ends, without its closing NUL
  std::string lastLine;  // the last line of its body, which every export of it must hold
};

/// Message `index` of spec: the body and subject of workload article `index` of spec.seed
/// (MakeArticle), posted in the area of the article's first newsgroup by
/// PosterName(index % senders) to "All" or (for some) another poster: "AREA:" line, MSGID
/// kEchomailOrigin + " " + eight hex digits of seed and index (no identifier a substring of
/// another), the body with CR line ends, a tear line, an origin line, SEEN-BY and PATH.
EchomailMessage MakeEchomail(const EchomailSpec& spec, int index);

/// A type 2+ packet header from kEchomailOrigin to kEchomailDestination, without password.
std::string EchomailPacketHeader();

/// A packed message: its 14-byte header and its NUL-ended strings.
std::string PackedEchomail(const EchomailMessage& message);

/// Writes the packet of spec (header, messages firstIndex.., end marker) to path, creating
/// or replacing it; holds one message in memory at a time.  False when it cannot be written.
bool WriteEchomailPacket(const std::string& path, const EchomailSpec& spec);

}  // namespace vorkel::bench
