// Packing an address list: its deleted records dropped, the old list kept as the backup.
#pragma once
#include "utility/editors/address_list_file.h"

namespace vorkel::editors {

/// The questions and notices of a pack, put by the editor's screen.
class PackDialogue {
 public:
  virtual ~PackDialogue() = default;
  /// The backup exists already: put it back as the list instead of packing?  (Default No.)
  virtual bool RestoreExistingBackup() = 0;
  /// The packing notice, shown while the records are copied.
  virtual void ShowPacking() = 0;
  /// Keep the backup?  defaultYes is the answer Enter and Esc give.
  virtual bool RetainBackup(bool defaultYes) = 0;
};

/// Renames the list to kind's backup name in its directory and writes its live records, in
/// order, as the new list (through a temporary file, durable before anything else happens),
/// which the hold then holds.  A backup already there brings the restore question: Yes puts
/// it back as the list and ends the pack; any other answer deletes it and packs.  Only a
/// complete new list lets the retain question delete the backup.  A step that fails ends the
/// pack with the list (or, when the new list could not be written, the backup put back as the
/// list) whole, and StatusMessage saying what failed.
void PackAddressList(AddressListFile& list, PackDialogue& dialogue);

}  // namespace vorkel::editors
