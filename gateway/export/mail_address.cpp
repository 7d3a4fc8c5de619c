// Which recipient addresses may become the argument of a remote rmail.
#include "gateway/export/mail_address.h"

#include <algorithm>

namespace vorkel::exporting {
namespace {

// Accepts an address only when each character is on a list; nothing is rewritten. IsPlainMailbox
// cuts at the first "@" and tests the part before it. IsDomain then consumes the rest label by
// label.
bool IsAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsLocalChar(char c) {
  return IsAlnum(c) || std::string_view("._+-=%!").find(c) != std::string_view::npos;
}

bool IsDomain(std::string_view domain) {
  int labels = 0;
  while (true) {
    const std::size_t dot = domain.find('.');
    const std::string_view label = domain.substr(0, dot);
    // The empty label refuses "a..b", a leading or trailing dot and an empty domain.
    if (label.empty() || !std::all_of(label.begin(), label.end(),
                                      [](char c) { return IsAlnum(c) || c == '-'; }))
      return false;
    ++labels;
    if (dot == std::string_view::npos) return labels >= 2;
    domain.remove_prefix(dot + 1);
  }
}

}  // namespace

bool IsPlainMailbox(std::string_view address) {
  if (address.size() > kMaxMailboxChars) return false;
  const std::size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  const std::string_view local = address.substr(0, at);
  if (local.front() == '-' || !std::all_of(local.begin(), local.end(), IsLocalChar)) return false;
  // A second "@" fails here, as no label may hold one.
  return IsDomain(address.substr(at + 1));
}

}  // namespace vorkel::exporting
