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
#include "common/support/file_ops.h"
#include "common/support/kept_files.h"
#include "common/support/safe_files.h"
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

std::string PacketWorkDir() { return Cfg.FidoInDir + kPacketWorkDir; }
std::string WorkPacketPath() { return PacketWorkDir() + kWorkPacketName; }
std::string PacketJournalPath() { return PacketWorkDir() + kPacketJournalName; }

int AppendPacketMessage(const PackedMessageHeader& header, const std::string& dateField20,
                        const std::string& toField, const std::string& fromField,
                        const std::string& subjectField, const std::string& text) {
  std::string bytes;
  if (Fido.PacketLength == 0) {
    if (!platform::Use().files->IsDirectory(PacketWorkDir())) {
      const int made = support::MakeDirectory(PacketWorkDir());
      if (made != 0) return made;
    }
    const auto packetHeader = EncodePacketHeader(MakeImportPacketHeader());
    bytes.assign(packetHeader.begin(), packetHeader.end());
  }
  const auto messageHeader = EncodePackedMessageHeader(header);
  bytes.append(messageHeader.begin(), messageHeader.end());
  bytes += DateField(dateField20) + Terminated(toField, kNameChars) +
           Terminated(fromField, kNameChars) + Terminated(subjectField, kSubjectChars);
  bytes += Terminated(text, std::string::npos);
  const int status = AppendInOneWrite(WorkPacketPath(), bytes);
  if (status != 0) {
    // A full disk may have taken part of the message: the packet ends after whole ones only.
    CutPacketBack(Fido.PacketLength);
    Status.ErrorStatus = status;
    return status;
  }
  Fido.PacketLength += static_cast<std::int64_t>(bytes.size());
  return status;
}

int CutPacketBack(std::int64_t length) {
  Fido.PacketLength = length;
  return support::CutFileBack(WorkPacketPath(), length);
}

bool FinishImportPacket() {
  if (Fido.PacketLength == 0) return false;
  const std::string path = WorkPacketPath();
  int status = AppendInOneWrite(path, std::string(kPacketEndMarkerSize, '\0'));
  support::CloseKeptFile(path);
  // Durable before its name says it is complete.
  if (status == 0) status = support::SyncFile(path);
  if (status != 0) {
    CutPacketBack(Fido.PacketLength);
    Status.ErrorStatus = status;
    return false;
  }
  std::string name = kPacketPattern;
  int width = kPacketNumberWidth;
  support::NextFileName(Cfg.FidoInDir, name, width);
  if (support::RenameIntoPlace(path, PacketWorkDir(), name, kPacketPattern, kPacketNumberWidth) !=
      0)
    return false;
  Fido.CurrentPacketName = name;
  Fido.PacketLength = 0;
  return true;
}

}  // namespace vorkel::fidonet
