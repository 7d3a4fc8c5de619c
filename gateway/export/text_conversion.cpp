// The conversion's steps in their order, on the current message.
#include "gateway/export/text_conversion.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/fidonet/fidonet_state.h"
#include "common/support/settings.h"
#include "common/text/ascii_text.h"
#include "gateway/export/closing_lines.h"
#include "gateway/export/control_addresses.h"
#include "gateway/export/control_lines.h"
#include "gateway/export/export_state.h"
#include "gateway/export/internet_charset.h"
#include "gateway/export/line_ends.h"
#include "gateway/export/origin_line.h"
#include "gateway/export/reply_reference.h"
#include "gateway/export/strip_high.h"
#include "gateway/export/text_trim.h"
#include "gateway/shared/status_lines.h"

namespace vorkel::exporting {

namespace {

constexpr std::string_view kAreaLine = "AREA:";

void CutAtSeenBy(std::string& text) {
  // The first match counts wherever it stands, in capitals only, and everything from it to the end
  // goes.
  const std::size_t seenBy = text.find("SEEN-BY");
  if (seenBy != std::string::npos) text.resize(seenBy);
}

// Only a first line counts: an "AREA:" line further down stays, and the message is netmail.
std::string TakeAreaLine(std::string& text) {
  if (!text.starts_with(kAreaLine)) return "NETMAIL";
  // Lines still end in CR here; ConvertLineEnds runs later.
  const std::size_t lineEnd = text.find('\r');
  const std::size_t tagEnd = lineEnd == std::string::npos ? text.size() : lineEnd;
  // Copied into a string because the view looks into text, which the erase below changes. "AREA:
  // COMP.TEST", CR, "Hello" gives the tag "COMP.TEST" and leaves "Hello".
  std::string tag(text::WithoutLeadingBlanks(
      std::string_view(text).substr(kAreaLine.size(), tagEnd - kAreaLine.size())));
  text.erase(0, lineEnd == std::string::npos ? text.size() : lineEnd + 1);
  return tag;
}

void RemoveCharacter26(std::string& text) {
  const std::size_t first = text.find('\x1A');
  if (first == std::string::npos) return;
  // Starts at the first hit and closes the gaps in a single pass.
  text.erase(std::remove(text.begin() + first, text.end(), '\x1A'), text.end());
}

}  // namespace

void ConvertMessageText() {
  std::string& text = Message.Text;
  // The CHRS line matters only when the text is converted to UTF-8; otherwise it is not sought.
  const bool toUtf8 = ExportsUtf8();
  if (toUtf8) Message.Charset = MessageCharset(text);
  Message.ReplyMsgId = ReplyMsgIdOf(text);
  CutAtSeenBy(text);
  Message.AreaTag = TakeAreaLine(text);
  shared::ShowActivity("  Now working:  " + Message.AreaTag + "  ");
  RemoveRoutingLines(text);
  Message.Organization = TakeOriginLine(text, fidonet::Fido.Header);
  // Must come before ReplaceUnprintable, which would turn each character 26 into "*" instead of
  // dropping it.
  RemoveCharacter26(text);
  RemoveClosingLines(text);
  // Must come before the head control lines are removed, since it reads the addresses from them.
  ReadControlAddresses(text, fidonet::Fido.Header);
  RemoveHeadControlLines(text);
  ConvertLineEnds(text);
  TrimMessageText(text);
  // With UTF-8 the high characters have to survive this step: stripped first, a "ü" would reach
  // ToUtf8 as a plain "u".
  ReplaceUnprintable(text, support::Cfg.StripHigh && !toUtf8);
  if (toUtf8) text = ToUtf8(text, Message.Charset);
}

}  // namespace vorkel::exporting
