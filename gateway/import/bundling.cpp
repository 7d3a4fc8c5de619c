// Finishing an import run: the packet closed and packed into a bundle for the mail processor.
#include "gateway/import/bundling.h"

#include <fmt/format.h>

#include <cctype>
#include <memory>
#include <string_view>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/packet_format.h"
#include "common/fidonet/packet_writer.h"
#include "common/support/abort_check.h"
#include "common/support/console.h"
#include "common/support/date_format.h"
#include "common/support/directory_scan.h"
#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/outside_programs.h"
#include "common/support/screen_rows.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "common/text/ascii_text.h"
#include "gateway/shared/archivers.h"
#include "gateway/shared/gateway_run.h"
#include "gateway/shared/status_lines.h"
#include "platform/platform.h"

namespace vorkel::importing {

using support::Cfg;
using support::Status;

namespace {

/// The bundle for the packet at packetPath: its header's destination net and node in
/// hexadecimal, today's weekday letters and the next digit among the bundles in FidoInDir.
std::string BundleName(const std::string& packetPath) {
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
  std::string name = fmt::format("{:04X}{:04X}.{}*", header.destNet, header.destNode, letters);
  int width = 1;
  support::NextFileName(Cfg.FidoInDir, name, width);
  return name;
}

}  // namespace

void FinishImport() {
  support::ClearRows(support::ConsoleWidth(), support::kActivityRow, support::kMemoryRow,
                     support::kColourNormal);
  support::HoldAbortCheck();  // never resumed: the archiver must not be cut off from the deletion
  if (!fidonet::FinishImportPacket()) {
    Status.StatusMessage = shared::Gateway.RunUucp ? "< No Newsgroup messages were found for routing! >" : "";
    Status.PendingLogLine = Status.StatusMessage;
    Status.ErrorStatus = 0;
    return;
  }
  if (Cfg.Archiver.empty()) return;
  const std::string_view command = shared::PackCommand(Cfg.Archiver);
  if (command.empty()) {
    Status.ErrorStatus = 1;
    Status.StatusMessage = "< Unknown Archiver! >";
    return;
  }
  const std::string packet = fidonet::Fido.CurrentPacketName;
  const std::string bundle = BundleName(Cfg.FidoInDir + packet);
  platform::Use().screen->Locate(support::kStatusRow, 1);
  support::RunOutsideProgram(Cfg.ArchiverPath + std::string(command) + Cfg.FidoInDir +
                             bundle + " " + Cfg.FidoInDir + packet + " > NUL");
  std::string dir = Cfg.FidoInDir;
  std::string name = bundle;
  // Found only along PATH is not found here: the packet must not go without its bundle.
  if (support::FindFile(dir, name) == 1 && Status.ErrorStatus != -1) {
    support::DeleteFile(Cfg.FidoInDir + packet);
    return;
  }
  Status.PendingLogLine = "< Unable to archive " + packet + "! >";
  shared::ShowOnStatusLine(Status.PendingLogLine);
  support::LogLine(Status.PendingLogLine, Cfg.LogLevel);
}

}  // namespace vorkel::importing
