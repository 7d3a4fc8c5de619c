// Finishing an import run: the packet closed and packed into a bundle for the mail processor.
#include "gateway/import/bundling.h"

#include <fmt/format.h>

#include <cctype>
#include <memory>
#include <string_view>
#include <vector>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/packet_format.h"
#include "common/fidonet/packet_writer.h"
#include "common/support/abort_check.h"
#include "common/support/archivers.h"
#include "common/support/console.h"
#include "common/support/date_format.h"
#include "common/support/directory_scan.h"
#include "common/support/file_ops.h"
#include "common/support/kept_files.h"
#include "common/support/outside_programs.h"
#include "common/support/safe_files.h"
#include "common/support/screen_rows.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "common/text/ascii_text.h"
#include "gateway/import/netmail_delivery.h"
#include "gateway/shared/gateway_run.h"
#include "gateway/shared/run_summary.h"
#include "gateway/shared/status_lines.h"
#include "platform/platform.h"

namespace vorkel::importing {

using support::Cfg;
using support::Status;

namespace {

/// The bundle for the packet at packetPath: its header's destination net and node in
/// hexadecimal, today's weekday letters and the next digit among the bundles in FidoInDir.
/// pattern is the name with its digit a "*".
std::string BundleName(const std::string& packetPath, std::string& pattern) {
  unsigned char bytes[fidonet::kPacketHeaderSize] = {};
  std::size_t got = 0;
  std::unique_ptr<platform::File> packet;
  if (support::OpenFile(packetPath, platform::OpenMode::kRead, packet) == 0) {
    packet->Read(bytes, sizeof bytes, got);
    packet->Close();
  }
  const fidonet::PacketHeader header = fidonet::DecodePacketHeader(bytes, got);
  std::string date;
  std::string weekday;
  int dayOfYear = 0;
  support::WeekdayOf(date, weekday, dayOfYear, 3);
  const std::string letters = text::UpperCased(weekday.substr(0, 2));
  pattern = fmt::format("{:04X}{:04X}.{}*", header.destNet, header.destNode, letters);
  std::string name = pattern;
  int width = 1;
  support::NextFileName(Cfg.FidoInDir, name, width);
  return name;
}

// The finished packet `name` goes into FidoInDir as it is.
int PlacePacket(const std::string& name) {
  std::string placed = name;
  const int status =
      support::RenameIntoPlace(fidonet::PacketWorkDir() + name, Cfg.FidoInDir, placed,
                               fidonet::kPacketPattern, fidonet::kPacketNumberWidth);
  if (status == 0) shared::NoteOutput(placed);
  return status;
}

// Packs the finished packet `name` into a bundle made in the work directory.  The bundle is
// durable before the packet is removed, and the packet is gone before the bundle appears in
// FidoInDir: the mail processor meets the messages once, and a stop at any point leaves
// either the packet (packed again) or the complete bundle (put in place, FinishLeftDelivery).
bool BundlePacket(const std::string& name, std::string_view command) {
  const std::string work = fidonet::PacketWorkDir();
  std::string pattern;
  const std::string bundle = BundleName(work + name, pattern);
  // Past the ninth bundle of a day the name comes round to one still waiting.  Adding to it
  // would replace the packet of the same name an earlier run put there (every run's packet
  // is VRK00001.PKT when only bundles are waiting), and a bundle that cannot be placed stopped
  // every later run: the mail processor takes this packet as it is.
  if (support::FileExists(Cfg.FidoInDir + bundle)) {
    PlacePacket(name);
    std::string line = "< No free bundle name for " + name + ": handed on unpacked! >";
    support::LogLine(line, Cfg.LogLevel);
    return true;
  }
  platform::Use().screen->Locate(support::kStatusRow, 1);
  // The program word and the paths each stay one word, whatever blanks the paths hold.
  const std::size_t programEnd = command.find(' ');
  support::RunOutsideProgram(
      support::CommandWord(Cfg.ArchiverPath + std::string(command.substr(0, programEnd))) +
      std::string(command.substr(programEnd)) + support::CommandWord(work + bundle) + " " +
      support::CommandWord(work + name) + " > NUL");
  if (!support::FileExists(work + bundle) || support::SyncFile(work + bundle) != 0) {
    if (support::FileExists(work + bundle)) support::DeleteFile(work + bundle);
    return false;
  }
  if (support::DeleteFile(work + name) != 0) {
    support::DeleteFile(work + bundle);
    return false;
  }
  PlaceBundle(bundle);
  return true;
}

}  // namespace

int PlaceBundle(const std::string& name) {
  std::string placed = name;
  const std::string pattern = name.substr(0, name.size() - 1) + "*";
  const int status =
      support::RenameIntoPlace(fidonet::PacketWorkDir() + name, Cfg.FidoInDir, placed, pattern, 1);
  if (status == 0) shared::NoteOutput(placed);
  return status;
}

void HandOnPackets() {
  std::vector<std::string> packets;
  platform::Use().files->List(fidonet::PacketWorkDir(), fidonet::kPacketPattern, packets);
  for (const std::string& packet : packets) {
    if (Cfg.Archiver.empty()) {
      PlacePacket(packet);
      continue;
    }
    const std::string_view command = support::PackCommand(Cfg.Archiver);
    if (command.empty()) {
      PlacePacket(packet);
      // Logged too, so that an unattended run says why its packets come unpacked.
      std::string logged = kUnknownArchiver;
      support::LogLine(logged, Cfg.LogLevel);
      Status.ErrorStatus = 1;
      Status.StatusMessage = kUnknownArchiver;
      continue;
    }
    if (BundlePacket(packet, command)) continue;
    // Not packed: the mail processor takes the packet as it is.
    PlacePacket(packet);
    Status.PendingLogLine = "< Unable to archive " + packet + "! >";
    shared::ShowOnStatusLine(Status.PendingLogLine);
    support::LogLine(Status.PendingLogLine, Cfg.LogLevel);
  }
}

void FinishImport() {
  support::ClearRows(support::ConsoleWidth(), support::kActivityRow, support::kMemoryRow,
                     support::kColourNormal);
  support::HoldAbortCheck();  // never resumed: the archiver must not be cut off from the deletion
  EndNetmailJournal();
  if (!fidonet::FinishImportPacket()) {
    Status.StatusMessage =
        shared::Gateway.RunUucp ? "< No Newsgroup messages were found for routing! >" : "";
    Status.PendingLogLine = Status.StatusMessage;
    Status.ErrorStatus = 0;
    return;
  }
  // The packet is complete under its name: the articles journaled in it are delivered.
  support::CloseKeptFile(fidonet::PacketJournalPath());
  support::DeleteFile(fidonet::PacketJournalPath());
  Status.ErrorStatus = 0;
  HandOnPackets();
}

}  // namespace vorkel::importing
