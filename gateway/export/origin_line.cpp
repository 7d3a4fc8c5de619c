// Taking the origin line off a message text, with the address in its last parentheses.
#include "gateway/export/origin_line.h"

#include <string_view>

#include "common/fidonet/node_address.h"
#include "common/support/status.h"
#include "common/text/ascii_text.h"
#include "gateway/shared/status_lines.h"

namespace vorkel::exporting {

namespace {

constexpr std::string_view kMarker = " * Origin:";
// Searched without its leading blank, which every word of a text would stop at.
constexpr std::string_view kMarkerRest = kMarker.substr(1);
constexpr std::size_t kMaxOrganization = 80;

// Each search takes the first LF-marker after its point, else the first CR-marker, and goes
// on after it while it counts.  Counting needs a CR after the marker, so once one fails every
// later one does: the winner is the last counting marker among the LF-markers and the
// CR-markers behind the last LF-marker.
std::size_t FindOriginMarker(std::string_view text) {
  const std::size_t lastCr = text.rfind('\r');
  std::size_t lfMarker = std::string_view::npos;
  std::size_t crMarker = std::string_view::npos;
  for (std::size_t rest = text.find(kMarkerRest, 2); rest != std::string_view::npos;
       rest = text.find(kMarkerRest, rest + 1)) {
    const std::size_t at = rest - 1;
    if (text[at] != ' ') continue;
    const bool counts = lastCr != std::string_view::npos && lastCr >= at + kMarker.size();
    if (text[at - 1] == '\n') {
      crMarker = std::string_view::npos;
      if (counts) lfMarker = at;
    } else if (text[at - 1] == '\r' && counts) {
      crMarker = at;
    }
  }
  return crMarker != std::string_view::npos ? crMarker : lfMarker;
}

bool StartsWithNonZeroNumber(std::string_view text) {
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    if (c != '0') return true;
  }
  return false;
}

void ReadOriginAddress(std::string_view organization, fidonet::MsgHeader& header) {
  while (!organization.empty() && organization.back() == ')') organization.remove_suffix(1);
  const std::size_t open = organization.rfind('(');
  if (open != std::string_view::npos) organization.remove_prefix(open + 1);
  const std::string address(text::WithoutLeadingBlanks(organization));
  if (!StartsWithNonZeroNumber(address)) return;
  int point = header.origPoint;
  fidonet::ParseAddress(address, header.origZone, header.origNet, header.origNode, point);
  if (address.find('.') != std::string::npos) header.origPoint = point;
}

}  // namespace

std::string TakeOriginLine(std::string& text, fidonet::MsgHeader& header) {
  const std::size_t marker = FindOriginMarker(text);
  if (marker == std::string_view::npos) return "";
  const std::size_t start = marker + kMarker.size();
  const std::size_t end = text.find('\r', start);
  std::string organization(text::WithoutLeadingBlanks(
      std::string_view(text).substr(start, end == std::string::npos ? end : end - start)));
  text.resize(marker - 1);
  text.resize(text::WithoutTrailingBlanks(text).size());
  if (organization.size() <= kMaxOrganization) {
    ReadOriginAddress(organization, header);
    return organization;
  }
  support::Status.StatusMessage = kDamagedOrigin;
  shared::ShowOnStatusLine(support::Status.StatusMessage);
  return "";
}

}  // namespace vorkel::exporting
