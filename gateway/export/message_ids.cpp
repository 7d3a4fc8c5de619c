// Message-IDs of exported articles and mails: unique per message, stable for a FidoNet MSGID.
#include "gateway/export/message_ids.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/fidonet/node_address.h"
#include "common/support/settings.h"
#include "common/text/ascii_text.h"
#include "gateway/export/control_lines.h"
#include "gateway/shared/carried_message_id.h"

namespace vorkel::exporting {
namespace {

// Builds Message-IDs in one of three ways, tried in order by MakeMessageId. An identifier carried
// in the MSGID is taken over; else FromMsgId parses "origin serial" strictly and turns it into a
// head; else the head comes from the clock, the job's sequence and the counter. WholeMessageId
// closes both kinds of head with the installation's token and domain. The origin's readers share a
// position that each successful read moves on, and a refusal at any point gives nothing, which
// leads on to the next way.
constexpr std::size_t kMaxDomainLength = 20;

// The characters of text at pos, as many of len as there are.
std::string_view Part(std::string_view text, std::size_t pos, std::size_t len) {
  // substr throws when pos lies past the end, so this test lets a short date or time give fewer
  // digits instead.
  return pos < text.size() ? text.substr(pos, len) : std::string_view{};
}

// A 16-bit address number at pos, up to the first non-digit; pos moves past it.
std::optional<int> ReadNumber(std::string_view text, std::size_t& pos) {
  // from_chars would take a minus sign for an int, so a digit is asked for first.
  if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') return std::nullopt;
  int value = 0;
  const char* begin = text.data() + pos;
  auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  if (error != std::errc{} || end == begin || value > 65535) return std::nullopt;
  pos += static_cast<std::size_t>(end - begin);
  return value;
}

bool Take(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

bool IsDomainText(std::string_view domain) {
  if (domain.empty() || domain.size() > kMaxDomainLength) return false;
  for (char c : domain)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

// "zone-net-node[-point][.domain]" of an origin zone:net/node[.point][@domain].
std::optional<std::string> OriginPart(std::string_view origin) {
  std::size_t pos = 0;
  const std::optional<int> zone = ReadNumber(origin, pos);
  if (!zone || !Take(origin, pos, ':')) return std::nullopt;
  const std::optional<int> net = ReadNumber(origin, pos);
  if (!net || !Take(origin, pos, '/')) return std::nullopt;
  const std::optional<int> node = ReadNumber(origin, pos);
  if (!node) return std::nullopt;
  std::string part = fmt::format("{}-{}-{}", *zone, *net, *node);
  if (Take(origin, pos, '.')) {
    const std::optional<int> point = ReadNumber(origin, pos);
    if (!point) return std::nullopt;
    // Point 0 is the node itself: "2:250/1.0" and "2:250/1" both give "2-250-1".
    if (*point != 0) part += fmt::format("-{}", *point);
  }
  if (Take(origin, pos, '@')) {
    const std::string domain = text::LowerCased(origin.substr(pos));
    if (!IsDomainText(domain)) return std::nullopt;
    part += "." + domain;
    pos = origin.size();
  }
  // Anything left over refuses the origin, as the "x" of "2:250/1x" does.
  if (pos != origin.size()) return std::nullopt;
  return part;
}

std::optional<std::uint32_t> SerialNumber(std::string_view serial) {
  std::uint32_t value = 0;
  // Eight hex digits are the most that 32 bits hold.
  if (serial.empty() || serial.size() > 8) return std::nullopt;
  auto [end, error] = std::from_chars(serial.data(), serial.data() + serial.size(), value, 16);
  // The whole text must be consumed: "0x1f" stops at the "x" and is refused, since from_chars
  // takes no prefix.
  if (error != std::errc{} || end != serial.data() + serial.size()) return std::nullopt;
  return value;
}

// digits + "." + the origin part of a MSGID "origin serial"; nothing when it has another form.
std::optional<std::string> FromMsgId(std::string_view msgId) {
  msgId = text::TrimmedBlanks(msgId);
  const std::size_t blank = msgId.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::optional<std::string> origin = OriginPart(msgId.substr(0, blank));
  const std::optional<std::uint32_t> serial =
      SerialNumber(text::WithoutLeadingBlanks(msgId.substr(blank + 1)));
  if (!origin || !serial) return std::nullopt;
  // "2:250/1 1a2b3c4d" gives "00439041101.2-250-1". The largest serial has ten decimal digits, so
  // the width of eleven is never exceeded.
  return fmt::format("{:011}.{}", *serial, *origin);
}

}  // namespace

std::string InstallationToken(const std::string& uucpNode) {
  int zone = 0;
  int net = 0;
  int node = 0;
  int point = 0;
  fidonet::ParseAddress(uucpNode, zone, net, node, point);
  if (zone == 0 && net == 0 && node == 0) return "vk";
  std::string token = fmt::format("vk{}-{}-{}", zone, net, node);
  if (point != 0) token += fmt::format("-{}", point);
  return token;
}

std::string StampDigits(const std::string& date, const std::string& time) {
  // Positions count from 0 in "mm-dd-yyyy" and "hh:mm:ss" and step over the separators: the time
  // "08:09:10" adds "080910".
  std::string digits(Part(date, 9, 1));  // the last digit of the year
  digits += Part(date, 0, 2);
  digits += Part(date, 3, 2);
  digits += Part(time, 0, 2);
  digits += Part(time, 3, 2);
  digits += Part(time, 6, 2);
  return digits;
}

namespace {

// Relies on InternetDomain to bring the at-sign; none is added here.
std::string WholeMessageId(const std::string& head) {
  return "<" + head + "." + InstallationToken(support::Cfg.UucpNode) + support::Cfg.InternetDomain +
         ">";
}

}  // namespace

std::string MakeMessageId(const MessageIdSource& source) {
  // A derived identifier uses neither clock nor counter, so exporting the message again under the
  // same settings repeats it.
  if (std::optional<std::string> derived = MessageIdOfMsgId(source.msgId)) return *derived;
  return WholeMessageId(fmt::format("{}.{}-{}", StampDigits(source.date, source.time),
                                    source.sequence, source.counter));
}

std::optional<std::string> MessageIdOfMsgId(std::string_view msgId) {
  // Asked first, so that a carried identifier wins even when the MSGID would also parse as origin
  // and serial.
  if (std::optional<std::string> carried = shared::CarriedMessageId(msgId)) return carried;
  const std::optional<std::string> head = FromMsgId(msgId);
  if (!head) return std::nullopt;
  return WholeMessageId(*head);
}

std::string MsgIdValue(const std::string& text) {
  return std::string(ControlLineValue(text, "\1MSGID: "));
}

}  // namespace vorkel::exporting
