// Packing an address list through its backup.
#include "utility/editors/address_list_pack.h"

#include "common/lists/list_text.h"
#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/safe_files.h"
#include "common/support/status.h"
#include "platform/dos_status.h"

namespace vorkel::editors {
namespace {

void Report(const std::string& what, const std::string& path, int status) {
  support::Status.StatusMessage =
      "< " + what + " " + path + support::UtilityFileErrorText(status) + "! >";
}

// Holds path anew after its file was renamed or replaced under the hold.
void HoldAgain(AddressListFile& list, const std::string& path) {
  list.Hold().Forget();
  list.Hold().Take(path);
}

// The live records of the held file (the backup by now), in order.
std::string LiveRecords(AddressListFile& list) {
  std::string data;
  for (const RecordBytes& record : list.ReadRange(1, list.Count()))
    if (!AddressListKind::IsDeleted(record)) data += record;
  return data;
}

// The backup put back as the list after the new list could not be made.
void PutBackupBack(AddressListFile& list, const std::string& path, const std::string& backup) {
  support::DeleteFile(path);
  support::RenameFile(backup, path);
  HoldAgain(list, path);
}

}  // namespace

void PackAddressList(AddressListFile& list, PackDialogue& dialogue) {
  const std::string path = list.Hold().Path();
  std::string dir;
  std::string name;
  support::SplitPath(path, dir, name);
  const std::string backup = dir + list.Kind().BackupName();
  bool retainByDefault = true;
  if (support::RenameFile(path, backup) != 0) {
    if (dialogue.RestoreExistingBackup()) {
      list.Hold().Forget();
      if (support::DeleteFile(path) != 0)
        Report("Cannot delete", path, support::Status.ErrorStatus);
      else if (support::RenameFile(backup, path) != 0)
        Report("Cannot rename", backup, support::Status.ErrorStatus);
      list.Hold().Take(path);
      return;
    }
    retainByDefault = false;
    support::DeleteFile(backup);
    if (support::RenameFile(path, backup) != 0) {
      Report("Cannot rename", path, support::Status.ErrorStatus);
      return;
    }
  }
  dialogue.ShowPacking();
  const std::string data = LiveRecords(list);
  int status = support::Status.ErrorStatus;
  if (status == 0) status = lists::ReplaceFileContents(path, data);
  if (status == 0) status = support::SyncFile(path);
  if (status == 0 && support::FileLength(path) != static_cast<std::int64_t>(data.size()))
    status = platform::status::kDiskFull;
  if (status != 0) {
    PutBackupBack(list, path, backup);
    Report("Not packed: cannot write", path, status);
    return;
  }
  HoldAgain(list, path);
  if (!dialogue.RetainBackup(retainByDefault)) support::DeleteFile(backup);
}

}  // namespace vorkel::editors
