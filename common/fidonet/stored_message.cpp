// Reading and writing stored netmail messages, and making message identifiers.
#include "common/fidonet/stored_message.h"

#include <fmt/format.h>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/node_address.h"
#include "common/support/abort_check.h"
#include "common/support/console.h"
#include "common/support/date_format.h"
#include "common/support/directory_scan.h"
#include "common/support/file_ops.h"
#include "common/support/safe_files.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "common/text/ascii_text.h"
#include "platform/platform.h"

namespace vorkel::fidonet {
namespace {

using support::Cfg;
using support::Status;

// The value is 1 + 2 + 32, one bit for each flag.
constexpr int kDefaultAttributes = 35;  // Pvt, Csh, Trs
constexpr int kMaxPoint = 255;
constexpr int kMinZone = 1;
constexpr int kMaxZone = 1000;

// The control line's value: from `from` up to the next CR (none: the next LF; none: the end).
std::string LineFrom(const std::string& text, std::size_t from) {
  // from must not lie past the text's end, or substr throws; callers pass the position just behind
  // a match, which can at most equal the size.
  std::size_t end = text.find('\r', from);
  if (end == std::string::npos) end = text.find('\n', from);
  if (end == std::string::npos) end = text.size();
  return text.substr(from, end - from);
}

// The next blank-separated word of line from pos on (pos moves past it).
std::string NextWord(const std::string& line, std::size_t& pos) {
  while (pos < line.size() && line[pos] == ' ') ++pos;
  const std::size_t start = pos;
  while (pos < line.size() && line[pos] != ' ') ++pos;
  // At the end of the line this is an empty string, which is how callers notice a missing word.
  return line.substr(start, pos - start);
}

// The number of a control line ("\1FMPT 3"), when the text has that line with digits.
bool ControlNumber(const std::string& text, const std::string& kludge, int& value) {
  // The SOH in front keeps the same word in the message body from matching; only the first such
  // line counts.
  const std::size_t at = text.find(std::string(1, kSoh) + kludge);
  if (at == std::string::npos) return false;
  std::string line = LineFrom(text, at + 1 + kludge.size());
  std::size_t pos = 0;
  const std::string word = NextWord(line, pos);
  // A missing or non-numeric word leaves value untouched, so a caller's earlier setting survives.
  if (word.empty() || word[0] < '0' || word[0] > '9') return false;
  int ignored = 0;
  // The number is what ParseAddress puts in its first output, the zone: a MSGID starting 2:280/5
  // gives 2.
  ParseAddress(word, value, ignored, ignored, ignored);
  return true;
}

void ApplyIntl(const std::string& text, std::size_t intlAt, MsgHeader& header) {
  // The 5 skips SOH and the four letters of INTL; NextWord passes over the blank that follows.
  const std::string line = LineFrom(text, intlAt + 5);
  std::size_t pos = 0;
  const std::string destination = NextWord(line, pos);
  const std::string origin = NextWord(line, pos);
  // Both addresses are parsed before the point lines are looked up, because parsing also writes
  // the points and would overwrite what FMPT and TOPT set.
  ParseAddress(destination, header.destZone, header.destNet, header.destNode, header.destPoint);
  ParseAddress(origin, header.origZone, header.origNet, header.origNode, header.origPoint);
  // Points travel in FMPT/TOPT: INTL names the boss nodes only.
  ControlNumber(text, "FMPT", header.origPoint);
  ControlNumber(text, "TOPT", header.destPoint);
}

std::string DestinationText(const MsgHeader& header) {
  return FormatAddress(header.destZone, header.destNet, header.destNode, header.destPoint);
}

// The MSGID zone rule; returns the route-change log line, or "" when nothing changed.
std::string ApplyMsgIdZone(const std::string& text, MsgHeader& header) {
  // Clearing comes ahead of the early return, so the points go even when the zone stays as it is.
  header.destPoint = 0;
  header.origPoint = 0;
  int zone = 0;
  if (!ControlNumber(text, "MSGID:", zone) || zone == header.destZone) return "";
  // The old address has to be taken before the zones are overwritten. With destination zone 1 and
  // a MSGID from zone 2, both zones become 2 while net and node stay.
  const std::string oldAddress = DestinationText(header);
  header.destZone = zone;
  header.origZone = zone;
  return "< Route changed from: " + oldAddress + " To: " + DestinationText(header) + " >";
}

void CheckSanity(MsgHeader& header) {
  // The points are put right first, so that the address in the zone warning shows the corrected
  // one.
  if (header.destPoint < 0 || header.destPoint > kMaxPoint) header.destPoint = 0;
  if (header.origPoint < 0 || header.origPoint > kMaxPoint) header.origPoint = 0;
  // A zone out of range is only reported; the header keeps it.
  if (header.destZone >= kMinZone && header.destZone <= kMaxZone) return;
  Status.StatusMessage = "< " + DestinationText(header) + " May be an invalid zone! >";
  if (Cfg.LogLevel > 2) {
    std::string line = Status.StatusMessage;
    support::LogLine(line, Cfg.LogLevel);
  }
}

// The cut at the NUL comes first, so blanks just before it count as trailing. The result is a view
// into name's characters and must not outlive them.
std::string_view TrimmedName(std::string_view name) {
  return text::WithoutTrailingBlanks(text::CutAtNul(name));
}

// "dd Mon yy  hh:mm:ss" and a NUL: the 20-byte date field for now.
std::string DateFieldNow() {
  std::string date;
  support::FormatDate(date, 9);
  // Nine characters of date and two blanks put the time at offset 11, where MakeMsgId reads it.
  return date + "  " + platform::Use().clock->Time();
}

}  // namespace

void ReadStoredMessage(const std::string& dir, const std::string& name, std::string& text) {
  Status.ErrorStatus = 0;
  std::string data;
  if (support::ReadWholeFile(dir + name, data) != 0) return;
  MsgHeader header =
      DecodeMsgHeader(reinterpret_cast<const unsigned char*>(data.data()), data.size());
  std::string routeLine;
  if (data.size() > kMsgHeaderSize) {
    text = data.substr(kMsgHeaderSize);
    const std::size_t intlAt = text.find(std::string(1, kSoh) + "INTL ");
    if (intlAt != std::string::npos) {
      ApplyIntl(text, intlAt, header);
    } else {
      routeLine = ApplyMsgIdZone(text, header);
    }
    CheckSanity(header);
  }
  // The header is published only now, with addresses and points already adjusted; a failed read
  // has returned before this.
  Fido.Header = header;
  if (!routeLine.empty() && Cfg.LogLevel > 2) support::LogLine(routeLine, Cfg.LogLevel);
}

void WriteStoredMessage(const std::string& origin, const std::string& destination,
                        std::uint16_t attributes, const std::string& toName,
                        const std::string& fromName, const std::string& subject, std::string text,
                        const std::string& dir) {
  MsgHeader header;
  SetField(header.fromName, TrimmedName(fromName));
  SetField(header.toName, TrimmedName(toName));
  SetField(header.subject, TrimmedName(subject));
  SetField(header.dateTime, DateFieldNow());
  ParseAddress(origin, header.origZone, header.origNet, header.origNode, header.origPoint);
  ParseAddress(destination, header.destZone, header.destNet, header.destNode, header.destPoint);
  header.attribute = attributes == 0 ? kDefaultAttributes : attributes;
  // This is set before the file is created, so it holds the new header even when creation fails.
  Fido.Header = header;
  // The identifier is made from the header's own fields, so it reflects the subject as trimmed and
  // cut, not as passed in.
  const std::string identifier =
      MakeMsgId(OriginAddress(header), FieldText(header.dateTime), FieldBytes(header.subject));

  // The test for empty text must come first, as back() is undefined on an empty string; empty text
  // becomes a single CR.
  if (text.empty() || text.back() != '\r') text += '\r';
  std::string name;
  // The closing NUL is built as a one-character string because appending the literal "\0" would
  // add nothing. The returned status is dropped here: callers learn of a failure from ErrorStatus.
  CreateNumberedMessage(
      dir, header,
      NetmailControlLines(origin, destination, header, identifier) + text + std::string(1, '\0'),
      name);
}

int CreateNumberedMessage(const std::string& dir, const MsgHeader& header, const std::string& text,
                          std::string& name) {
  // name goes in as the search pattern and comes back as the file name to create.
  name = "*.MSG";
  int width = 1;
  support::NextFileName(dir, name, width);
  const auto headerBytes = EncodeMsgHeader(header);
  std::string bytes;
  bytes.reserve(headerBytes.size() + text.size());
  bytes.append(headerBytes.begin(), headerBytes.end());
  bytes += text;

  support::AbortHold hold;
  const int status = support::CreateWholeFile(dir, name, bytes);
  Status.ErrorStatus = status;
  hold.Release();
  return status;
}

std::string NetmailControlLines(const std::string& origin, const std::string& destination,
                                const MsgHeader& header, const std::string& identifier) {
  std::string lines = fmt::format("{}INTL {} {}\r", kSoh, destination, origin);
  // Origin point 3 with destination point 0 gives an FMPT 3 line and no TOPT line.
  if (header.origPoint != 0) lines += fmt::format("{}FMPT {}\r", kSoh, header.origPoint);
  if (header.destPoint != 0) lines += fmt::format("{}TOPT {}\r", kSoh, header.destPoint);
  return lines + fmt::format("{}MSGID: {}\r", kSoh, identifier);
}

std::string OriginAddress(const MsgHeader& header) {
  return FormatAddress(header.origZone, header.origNet, header.origNode, header.origPoint);
}

std::string HashMsgId(const std::string& origin, std::string_view key) {
  constexpr std::uint32_t kFnvOffsetBasis = 2166136261u;
  constexpr std::uint32_t kFnvPrime = 16777619u;
  std::uint32_t hash = kFnvOffsetBasis;
  for (char c : key) {
    // The cast matters where char is signed: a byte above 127 would be sign-extended and change
    // the upper bits too. The multiplication wraps at 32 bits, as the hash requires; the key "a"
    // gives E40C292C.
    hash ^= static_cast<unsigned char>(c);
    hash *= kFnvPrime;
  }
  return origin + fmt::format(" {:08X}", hash);
}

std::string MakeMsgId(const std::string& origin, const std::string& dateField,
                      const std::string& subjectField) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < subjectField.size() && i < 72; ++i) {
    sum += static_cast<unsigned char>(subjectField[i]);
  }
  // This looks at the full sum, before the mask below keeps its low byte: a sum of 5 becomes 21
  // and prints as 15, while 0x1A3 prints as A3.
  if (sum < 16) sum += 16;
  // The length test keeps substr from throwing on a short field, which then adds no time. A
  // subject "AB" (65 + 66 = 131, hex 83) at 12:34:56 gives the serial 83123456.
  std::string time = dateField.size() > 11 ? dateField.substr(11, 8) : std::string();
  std::erase(time, ':');
  return origin + fmt::format(" {:02X}", sum & 0xFF) + time;
}

}  // namespace vorkel::fidonet
