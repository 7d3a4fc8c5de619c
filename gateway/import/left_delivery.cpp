// Finishing what a killed or stopped run left: the journaled articles delivered exactly once.
#include "gateway/import/left_delivery.h"

#include <cctype>
#include <string>
#include <vector>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/packet_writer.h"
#include "common/support/abort_check.h"
#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/run_end.h"
#include "common/support/safe_files.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "common/text/ascii_text.h"
#include "gateway/import/bundling.h"
#include "gateway/import/netmail_delivery.h"
#include "gateway/shared/status_lines.h"
#include "platform/platform.h"

namespace vorkel::importing {

namespace {

using support::Cfg;
using support::Status;

bool IsWorkFile(const std::string& name) {
  const std::string upper = text::UpperCased(name);
  return upper == fidonet::kWorkPacketName || upper == fidonet::kPacketJournalName ||
         upper.ends_with(".PKT");
}

// The bundle form: eight hexadecimal digits, a dot, two weekday letters and a digit.
bool IsBundleName(const std::string& name) {
  if (name.size() != 12 || name[8] != '.') return false;
  for (std::size_t i = 0; i < 8; ++i)
    if (std::isxdigit(static_cast<unsigned char>(name[i])) == 0) return false;
  return std::isalpha(static_cast<unsigned char>(name[9])) != 0 &&
         std::isalpha(static_cast<unsigned char>(name[10])) != 0 &&
         std::isdigit(static_cast<unsigned char>(name[11])) != 0;
}

// A bundle is put in place only once its packet is removed: one beside a packet is unfinished.
// Anything else is what a stopped archiver left.
void SettleBundles() {
  const std::string work = fidonet::PacketWorkDir();
  std::vector<std::string> names;
  platform::Use().files->List(work, "*.*", names);
  std::vector<std::string> packets;
  platform::Use().files->List(work, fidonet::kPacketPattern, packets);
  for (const std::string& name : names) {
    if (IsWorkFile(name)) continue;
    const bool complete = packets.empty() && IsBundleName(name);
    const int status = complete ? PlaceBundle(name) : support::DeleteFile(work + name);
    if (status != 0) shared::EndRunOnFileError(work + name, status);
  }
}

// Cuts the work packet back to its last journaled article and deletes the articles journaled.
void SettleJournal() {
  const std::string packet = fidonet::WorkPacketPath();
  const std::vector<support::JournalEntry> journal =
      support::ReadJournal(fidonet::PacketJournalPath());
  const std::int64_t length = support::FileLength(packet);
  std::int64_t kept = 0;
  for (const support::JournalEntry& entry : journal) {
    // No length: the packet was finished under its name, so every journaled article is in it.
    if (length >= 0 && entry.length > length) break;
    kept = entry.length;
    const std::string article = Cfg.InternetInDir + entry.name;
    if (support::ExactFileExists(article) && support::DeleteFile(article) != 0)
      shared::EndRunOnFileError(article, Status.ErrorStatus);
  }
  if (length < 0) return;
  if (fidonet::CutPacketBack(kept) != 0) shared::EndRunOnFileError(packet, Status.ErrorStatus);
  if (kept > 0 && !fidonet::FinishImportPacket())
    shared::EndRunOnFileError(packet, Status.ErrorStatus);
}

}  // namespace

void FinishLeftDelivery() {
  support::AbortHold hold;
  std::string failed;
  const int netmail = SettleNetmailJournal(failed);
  if (netmail != 0) shared::EndRunOnFileError(failed, netmail);
  if (!platform::Use().files->IsDirectory(fidonet::PacketWorkDir())) {
    Status.ErrorStatus = 0;
    hold.Release();
    return;
  }
  SettleBundles();
  SettleJournal();
  const std::string journal = fidonet::PacketJournalPath();
  if (support::FileExists(journal) && support::DeleteFile(journal) != 0)
    shared::EndRunOnFileError(journal, Status.ErrorStatus);
  HandOnPackets();
  Status.ErrorStatus = 0;
  hold.Release();
}

}  // namespace vorkel::importing
