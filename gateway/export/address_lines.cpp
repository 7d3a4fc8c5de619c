// Taking the address lines off the head of a netmail text, pass after pass.
#include "gateway/export/address_lines.h"

#include <optional>
#include <string>
#include <string_view>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/node_address.h"
#include "common/lists/address_lists.h"
#include "common/support/settings.h"
#include "common/text/ascii_text.h"
#include "gateway/export/export_state.h"
#include "gateway/export/internet_name.h"
#include "gateway/export/text_trim.h"

namespace vorkel::exporting {

namespace {

using fidonet::Fido;
using support::Cfg;

constexpr std::size_t kSearchedHead = 200;
constexpr std::size_t kLineEndBefore = 119;  // the LF lies before character 120

struct AddressLine {
  std::size_t start;    // of the key
  std::size_t lineEnd;  // its LF
  std::string value;
};

std::optional<std::size_t> FindKey(const std::string& text, std::string_view key) {
  const std::string head = text::LowerCased(std::string_view(text).substr(0, kSearchedHead));
  const std::size_t at = head.find(key);
  if (at == std::string::npos) return std::nullopt;
  return at;
}

// The line counts when it ends early enough and holds an "@" in its value.
std::optional<AddressLine> LineAt(const std::string& text, std::size_t at,
                                  std::size_t valueOffset) {
  const std::size_t lineEnd = text.find('\n', at);
  const std::size_t valueStart = at + valueOffset;
  if (lineEnd == std::string::npos || lineEnd >= kLineEndBefore || valueStart > lineEnd) {
    return std::nullopt;
  }
  const std::string_view rawValue = std::string_view(text).substr(valueStart, lineEnd - valueStart);
  if (rawValue.find('@') == std::string_view::npos) return std::nullopt;
  std::string value = text::LowerCased(text::TrimmedBlanks(rawValue));
  value.resize(std::min(value.size(), value.find(' ')));
  return AddressLine{at, lineEnd, value};
}

std::optional<AddressLine> FindSenderLine(const std::string& text) {
  if (const auto from = FindKey(text, "from:")) return LineAt(text, *from, 6);
  if (const auto fm = FindKey(text, "fm:")) return LineAt(text, *fm, 4);
  return std::nullopt;
}

std::optional<AddressLine> FindRecipientLine(const std::string& text) {
  if (const auto to = FindKey(text, "to: ")) return LineAt(text, *to, 4);
  return std::nullopt;
}

void RemoveLine(const AddressLine& line) {
  Message.Text.erase(line.start, line.lineEnd + 1 - line.start);
  Message.AddressLineTaken = true;
}

void TakeSender(const AddressLine& line) {
  const fidonet::MsgHeader& h = Fido.Header;
  Message.SenderFullName = fidonet::FieldText(h.fromName);
  Message.SenderInternetName = AliasWithinList(line.value.substr(0, line.value.find('@')));
  lists::AddNetworkEntry(Cfg.AddressListFile, Message.SenderInternetName, Message.SenderFullName,
                         fidonet::FormatAddress(h.origZone, h.origNet, h.origNode, h.origPoint));
}

void LearnRecipient() {
  if (Message.ReplyAddress.find('@') == std::string::npos) {
    Message.ReplyAddress.clear();
    return;
  }
  const std::string toName = fidonet::FieldText(Fido.Header.toName);
  if (toName == "All" || text::UpperCased(toName) == "SYSOP") return;
  lists::AddInternetEntry(Cfg.InternetListFile, Message.ReplyAddress, toName);
}

bool TakeOnePass() {
  Message.AddressLineTaken = false;
  if (const auto sender = FindSenderLine(Message.Text)) {
    RemoveLine(*sender);
    TakeSender(*sender);
  }
  if (const auto recipient = FindRecipientLine(Message.Text)) {
    RemoveLine(*recipient);
    Message.ReplyAddress = recipient->value;
  }
  LearnRecipient();
  return Message.AddressLineTaken;
}

}  // namespace

void TakeAddressLines() {
  while (TakeOnePass()) {
  }
  TrimMessageText(Message.Text);
}

}  // namespace vorkel::exporting
