// Reading the addresses of the INTL and MSGID control lines.
#include "gateway/export/control_addresses.h"

#include <algorithm>
#include <string_view>

#include "common/fidonet/node_address.h"
#include "common/text/ascii_text.h"

namespace vorkel::exporting {

namespace {

// The hex escape stops at "I" because that is no hex digit; a keyword beginning with A to F would
// be drawn into the escape.
constexpr std::string_view kIntl = "\x01INTL ";
constexpr std::string_view kMsgId = "\x01MSGID";
constexpr std::size_t kMsgIdAddressChars = 12;

std::string_view IntlLine(std::string_view text, std::size_t start) {
  std::size_t end = text.find('\r', start);
  if (end == std::string_view::npos) end = text.find('\n', start);
  return text.substr(start, end == std::string_view::npos ? end : end - start);
}

}  // namespace

// INTL wins: when it is found, MSGID is not looked at. "INTL 2:5/6 1:2/3" gives destination 2:5/6
// and origin 1:2/3.
void ReadControlAddresses(const std::string& text, fidonet::MsgHeader& header) {
  const std::string_view all(text);
  if (const std::size_t intl = all.find(kIntl); intl != std::string_view::npos) {
    const std::string_view line = IntlLine(all, intl + kIntl.size());
    const std::size_t blank = line.find(' ');
    // Without a blank there is no origin part; npos + 1 would wrap to 0 and hand the destination
    // over as the origin.
    const std::string_view origin =
        blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    fidonet::ParseAddress(std::string(line.substr(0, blank)), header.destZone, header.destNet,
                          header.destNode, header.destPoint);
    fidonet::ParseAddress(std::string(origin), header.origZone, header.origNet, header.origNode,
                          header.origPoint);
    return;
  }
  const std::size_t msgId = all.find(kMsgId);
  if (msgId == std::string_view::npos) return;
  // The extra 1 passes the character after the keyword. The min keeps substr from throwing when
  // the text ends right behind "MSGID".
  std::string_view address =
      text::WithoutLeadingBlanks(all.substr(std::min(all.size(), msgId + kMsgId.size() + 1)));
  // From "1:2/3 89abcdef" this keeps "1:2/3 89abcd", and the cut at the blank then leaves "1:2/3".
  address = address.substr(0, kMsgIdAddressChars);
  address = address.substr(0, address.find(' '));
  fidonet::ParseAddress(std::string(address), header.origZone, header.origNet, header.origNode,
                        header.origPoint);
}

}  // namespace vorkel::exporting
