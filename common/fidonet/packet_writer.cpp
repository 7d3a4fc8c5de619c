// The import run's packet, named, extended message by message and finished.
#include "common/fidonet/packet_writer.h"

#include <algorithm>
#include <charconv>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/fixed_field.h"
#include "common/fidonet/msg_header.h"
#include "common/fidonet/node_address.h"
#include "common/support/abort_check.h"
#include "common/support/directory_scan.h"
#include "common/support/file_access.h"
#include "common/support/kept_files.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "platform/platform.h"

namespace vorkel::fidonet {
namespace {

using support::Cfg;
using support::Status;

int NumberOf(const std::string& text, std::size_t pos, std::size_t length) {
  int value = 0;
  if (pos + length <= text.size()) {
    std::from_chars(text.data() + pos, text.data() + pos + length, value);
  }
  return value;
}

// A string field of a packed message: up to its first NUL, at most limit characters, a NUL.
std::string Terminated(const std::string& field, std::size_t limit) {
  std::string text = field.substr(0, std::min(field.find('\0'), limit));
  text += '\0';
  return text;
}

std::string DateField(const std::string& field) {
  std::string text = field.substr(0, std::min(field.find('\0'), kPacketDateFieldSize - 1));
  text.resize(kPacketDateFieldSize, '\0');
  return text;
}

// Writes bytes at the end of path in one write, with the abort check held.  The packet stays
// open for the run's next message.  It is the run's own file: if another program moves it
// away meanwhile, the run's further messages follow it instead of starting a file without
// a packet header under the old name.
int AppendInOneWrite(const std::string& path, const std::string& bytes) {
  support::AbortHold hold;
  const int status = support::AppendKeepingOpen(path, bytes, support::KeptCheck::kWhileLinked);
  hold.Release();
  return status;
}

}  // namespace

PacketHeader MakeImportPacketHeader() {
  PacketHeader header;
  int point = 0;
  ParseAddress(Cfg.UucpNode, header.origZone, header.origNet, header.origNode, point);
  ParseAddress(Cfg.GateNode, header.destZone, header.destNet, header.destNode, point);
  header.qOrigZone = header.origZone;
  header.qDestZone = header.destZone;
  const std::string date = platform::Use().clock->Date();  // mm-dd-yyyy
  const std::string time = platform::Use().clock->Time();  // hh:mm:ss
  header.year = NumberOf(date, 6, 4);
  header.month = NumberOf(date, 0, 2) - 1;
  header.day = NumberOf(date, 3, 2);
  header.hour = NumberOf(time, 0, 2);
  header.minute = NumberOf(time, 3, 2);
  header.second = NumberOf(time, 6, 2);
  header.baud = 9600;
  header.packetType = 2;
  header.productLow = kProductCode & 0xFF;
  header.productHigh = kProductCode >> 8;
  header.revisionMajor = 70;
  header.revisionMinor = 96;
  SetFullField(header.password, Cfg.PacketPassword);
  header.capabilityWord = 1;
  header.capabilityCopy = 256;
  return header;
}

void AppendPacketMessage(const PackedMessageHeader& header, const std::string& dateField20,
                         const std::string& toField, const std::string& fromField,
                         const std::string& subjectField, const std::string& text) {
  if (Fido.CurrentPacketName.empty()) {
    std::string name = "VRK*.PKT";
    int width = 5;  // eight characters before the dot: mail processors take no other packet name
    support::NextFileName(Cfg.FidoInDir, name, width);
    Fido.CurrentPacketName = name;
    Fido.PacketIsNew = true;
  }
  std::string bytes;
  if (Fido.PacketIsNew) {
    const auto packetHeader = EncodePacketHeader(MakeImportPacketHeader());
    bytes.assign(packetHeader.begin(), packetHeader.end());
  }
  const auto messageHeader = EncodePackedMessageHeader(header);
  bytes.append(messageHeader.begin(), messageHeader.end());
  bytes += DateField(dateField20) + Terminated(toField, kNameChars) +
           Terminated(fromField, kNameChars) + Terminated(subjectField, kSubjectChars);
  bytes += Terminated(text, std::string::npos);
  if (AppendInOneWrite(Cfg.FidoInDir + Fido.CurrentPacketName, bytes) == 0) {
    Fido.PacketIsNew = false;
  }
}

bool FinishImportPacket() {
  if (Fido.CurrentPacketName.empty()) return false;
  std::string dir = Cfg.FidoInDir;
  std::string name = Fido.CurrentPacketName;
  if (support::FindFile(dir, name) != 1 || Status.ErrorStatus == -1) return false;
  const std::string path = Cfg.FidoInDir + Fido.CurrentPacketName;
  const bool finished = AppendInOneWrite(path, std::string(kPacketEndMarkerSize, '\0')) == 0;
  // Complete now: free for the archiver and the tosser.
  support::CloseKeptFile(path);
  return finished;
}

}  // namespace vorkel::fidonet
