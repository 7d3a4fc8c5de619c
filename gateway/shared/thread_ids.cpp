// Reading a MSGID back out of a Message-ID of the export's MSGID form.
#include "gateway/shared/thread_ids.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <vector>

#include "common/support/settings.h"
#include "common/text/ascii_text.h"

namespace vorkel::shared {

namespace {

// Turns a Message-ID in the export's form back into the MSGID it was made from, purely by parsing:
// no table of past messages is consulted. MsgIdOfExportedMessageId peels off brackets, domain,
// serial and token, then splits the address and checks each number, and the first part that does
// not fit ends it with nothing.
constexpr std::size_t kSerialDigits = 11;

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    // At the last piece end is npos, and substr cuts the oversized count to what is left; empty
    // text gives one empty piece.
    pieces.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

/// The digits of text as a number; an address number has no leading zeros (the export wrote
/// none), the serial is padded with them.
template <typename Number>
std::optional<Number> Decimal(std::string_view text, bool padded) {
  Number value = 0;
  if (text.empty() || (!padded && text.size() > 1 && text[0] == '0')) return std::nullopt;
  // from_chars stops at the first non-digit, so "12x" parses as 12 and is refused only by the
  // check that end reached the end of the text.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> MsgIdOfExportedMessageId(std::string_view messageId) {
  if (messageId.starts_with('<') && messageId.ends_with('>'))
    messageId = messageId.substr(1, messageId.size() - 2);
  const std::size_t at = messageId.rfind('@');
  // The compared part starts with the "@", so InternetDomain must include it to match.
  if (at == std::string_view::npos ||
      !text::EqualIgnoringCase(messageId.substr(at), support::Cfg.InternetDomain))
    return std::nullopt;
  const std::string_view local = messageId.substr(0, at);
  // Searched from the right, so a ".vk" inside the origin's own domain does not cut it short.
  const std::size_t token = local.rfind(".vk");
  if (local.size() < kSerialDigits + 1 || local[kSerialDigits] != '.' ||
      token == std::string_view::npos || token <= kSerialDigits)
    return std::nullopt;
  const std::optional<std::uint64_t> serial =
      Decimal<std::uint64_t>(local.substr(0, kSerialDigits), true);
  // Eleven decimal digits can exceed 32 bits, which would not fit the eight hex digits written
  // below.
  if (!serial || *serial > 0xFFFFFFFFu) return std::nullopt;
  std::string_view origin = local.substr(kSerialDigits + 1, token - kSerialDigits - 1);
  std::string_view domain;
  if (const std::size_t dot = origin.find('.'); dot != std::string_view::npos) {
    domain = origin.substr(dot + 1);
    origin = origin.substr(0, dot);
  }
  const std::vector<std::string_view> numbers = Split(origin, '-');
  if (numbers.size() != 3 && numbers.size() != 4) return std::nullopt;
  std::vector<int> values;
  for (std::string_view number : numbers) {
    const std::optional<int> value = Decimal<int>(number, false);
    if (!value || *value > 65535) return std::nullopt;
    values.push_back(*value);
  }
  std::string address = fmt::format("{}:{}/{}", values[0], values[1], values[2]);
  if (values.size() == 4) address += fmt::format(".{}", values[3]);
  if (!domain.empty()) address += "@" + std::string(domain);
  // "00439041101.2-280-464-7.fidonet.vk1" before the domain gives "2:280/464.7@fidonet 1a2b3c4d".
  return fmt::format("{} {:08x}", address, *serial);
}

}  // namespace vorkel::shared
