// The duplicate histories: loading, the two substring tests, forgetting and saving.
#include "gateway/shared/duplicate_history.h"

#include <string.h>

#include <algorithm>
#include <memory>

#include "common/fidonet/fidonet_state.h"
#include "common/fidonet/stored_message.h"
#include "common/support/console.h"
#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/settings.h"
#include "common/support/status.h"

namespace vorkel::shared {

using support::Cfg;
using support::Status;

std::string ExportIdentifier(const std::string& text, const std::string& dateField,
                             const std::string& subjectField) {
  std::string identifier;
  const std::size_t at = text.find("MSGID:");
  if (at != std::string::npos) {
    const std::size_t start = at + 7;  // after "MSGID:" and its blank
    // A line converted to LF ends there too, not at the end of the text.
    const std::size_t end = text.find_first_of("\r\n", at + 6);
    if (end != std::string::npos && end > start) identifier = text.substr(start, end - start);
    if (end == std::string::npos && start < text.size()) identifier = text.substr(start);
  }
  std::erase(identifier, ' ');
  // A line with nothing on it would match every history: make the identifier instead.
  if (identifier.empty()) {
    identifier =
        fidonet::MakeMsgId(fidonet::OriginAddress(fidonet::Fido.Header), dateField, subjectField);
  }
  std::erase(identifier, ' ');
  return identifier;
}

namespace {

// The export index must cover the export history; rebuilt when they part (a new load).
void SyncExportIndex() {
  if (Histories.ExportIndex.Size() == Histories.ExportHistory.size()) return;
  Histories.ExportIndex = SubstringIndex();
  Histories.ExportIndex.Append(Histories.ExportHistory);
}

}  // namespace

void LoadDuplicateHistory() {
  if (Cfg.DuplicateFile.empty()) Cfg.DuplicateFile = Cfg.HomeDir + "VORKEL.DUP";
  support::ShowMemory();
  std::string blocks(2 * kHistoryLength, ' ');
  std::unique_ptr<platform::File> file;
  if (support::OpenFile(Cfg.DuplicateFile, platform::OpenMode::kUpdate, file) == 0) {
    std::size_t filled = 0;
    std::size_t got = 1;
    while (filled < blocks.size() && got != 0) {
      if (file->Read(blocks.data() + filled, blocks.size() - filled, got) != 0) break;
      filled += got;
    }
    file->Close();
  }
  Histories.ExportHistory = blocks.substr(0, kHistoryLength);
  Histories.ImportHistory = blocks.substr(kHistoryLength);
  Histories.Loaded = true;
  SyncExportIndex();
  support::ShowMemory();
}

bool IsImportDuplicate(const std::string& identifier) {
  std::string& history = Histories.ImportHistory;
  // history.find(identifier) by memmem: the plain search stops at every byte that begins the
  // identifier, and identifiers of one site share their first bytes, so it cost ~15 us here.
  if (::memmem(history.data(), history.size(), identifier.data(), identifier.size()) != nullptr)
    return true;
  // In place: the identifier, then the first 10,000 characters of the history before it.
  history.insert(0, identifier);
  history.resize(std::min(history.size(), identifier.size() + kHistoryLength));
  return false;
}

void ForgetImportIdentifier(const std::string& identifier) {
  if (identifier.empty()) return;
  const std::size_t at = Histories.ImportHistory.find(identifier);
  if (at != std::string::npos) Histories.ImportHistory.erase(at, identifier.size());
}

bool IsExportDuplicate(const std::string& identifier, const std::string& fileName) {
  SyncExportIndex();
  if (!Histories.ExportIndex.Contains(identifier)) return false;
  Status.PendingLogLine = fileName + " Contains a duplicate message";
  return true;
}

void RecordExported(const std::string& identifier) {
  SyncExportIndex();
  Histories.ExportHistory += identifier;
  Histories.ExportIndex.Append(identifier);
}

void RecordExportedOnce(const std::string& identifier) {
  SyncExportIndex();
  if (!Histories.ExportIndex.Contains(identifier)) RecordExported(identifier);
}

void BoundExportHistory() {
  std::string& history = Histories.ExportHistory;
  if (history.size() <= kRunExportHistoryLength) return;
  history.erase(0, history.size() - kRunExportHistoryLength / 2);
  SyncExportIndex();
}

void SaveDuplicateHistory() {
  if (!Histories.Loaded) return;
  std::string dir;
  std::string name = Cfg.DuplicateFile;
  if (support::FindFile(dir, name) != 1 || Status.ErrorStatus == -1) return;
  const std::string& exported = Histories.ExportHistory;
  const std::size_t keep = std::min(exported.size(), kHistoryLength);
  const std::string blocks =
      exported.substr(exported.size() - keep) + Histories.ImportHistory.substr(0, kHistoryLength);
  std::unique_ptr<platform::File> file;
  int status = support::OpenFile(Cfg.DuplicateFile, platform::OpenMode::kUpdate, file);
  if (status == 0) {
    status = file->Seek(0);
    if (status == 0) status = file->Write(blocks.data(), blocks.size());
    const int closeStatus = file->Close();
    if (status == 0) status = closeStatus;
  }
  Status.ErrorStatus = status;
}

}  // namespace vorkel::shared
