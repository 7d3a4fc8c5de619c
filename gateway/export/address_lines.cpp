// Taking the address lines off the head of a netmail text, pass after pass.
#include "gateway/export/address_lines.h"

#include <algorithm>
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

// The passes look at the first 200 characters only: they work on the text's head, refilled
// from the rest after each removal, so that many address lines cost no more than a few.
class TextHead {
 public:
  explicit TextHead(const std::string& text) : rest_(text) { Refill(); }

  const std::string& Head() const { return head_; }

  void Remove(const AddressLine& line) {
    head_.erase(line.start, line.lineEnd + 1 - line.start);
    Refill();
  }

  std::string Joined() const { return head_ + std::string(rest_); }

 private:
  void Refill() {
    const std::size_t wanted = kSearchedHead - std::min(kSearchedHead, head_.size());
    head_.append(rest_.substr(0, wanted));
    rest_.remove_prefix(std::min(wanted, rest_.size()));
  }

  std::string head_;
  std::string_view rest_;
};

void TakeSender(const AddressLine& line) {
  const fidonet::MsgHeader& h = Fido.Header;
  Message.SenderFullName = fidonet::FieldText(h.fromName);
  Message.SenderInternetName = AliasWithinList(line.value.substr(0, line.value.find('@')));
  lists::AddNetworkEntry(Cfg.AddressListFile, Message.SenderInternetName, Message.SenderFullName,
                         fidonet::FormatAddress(h.origZone, h.origNet, h.origNode, h.origPoint));
}

// Learned again in each pass as written; the same entry written again changes nothing, so
// only a pass that took the address writes it.
void LearnRecipient(bool taken) {
  if (Message.ReplyAddress.find('@') == std::string::npos) {
    Message.ReplyAddress.clear();
    return;
  }
  const std::string toName = fidonet::FieldText(Fido.Header.toName);
  if (!taken || toName == "All" || text::UpperCased(toName) == "SYSOP") return;
  lists::AddInternetEntry(Cfg.InternetListFile, Message.ReplyAddress, toName);
}

bool TakeOnePass(TextHead& text) {
  Message.AddressLineTaken = false;
  if (const auto sender = FindSenderLine(text.Head())) {
    text.Remove(*sender);
    TakeSender(*sender);
    Message.AddressLineTaken = true;
  }
  const auto recipient = FindRecipientLine(text.Head());
  if (recipient) {
    text.Remove(*recipient);
    Message.ReplyAddress = recipient->value;
    Message.AddressLineTaken = true;
  }
  LearnRecipient(recipient.has_value());
  return Message.AddressLineTaken;
}

}  // namespace

void TakeAddressLines() {
  TextHead text(Message.Text);
  while (TakeOnePass(text)) {
  }
  Message.Text = text.Joined();
  TrimMessageText(Message.Text);
}

}  // namespace vorkel::exporting
