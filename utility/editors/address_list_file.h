// An address list file held by its editor: records read and written in place by number.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "utility/editors/address_list_kind.h"
#include "utility/editors/list_hold.h"

namespace vorkel::editors {

/// Record n (from 1) lies at byte (n - 1) * RecordSize(); a trailing partial record is none.
/// Every call goes through the hold, so nothing else can change the file meanwhile; a file
/// that is not held reads as empty and takes no writes.  Calls set ErrorStatus.
class AddressListFile {
 public:
  AddressListFile(const std::string& path, const AddressListKind& kind)
      : path_(path), kind_(kind) {}

  /// Takes the hold (ListHold::Take); the status.
  int Open() { return hold_.Take(path_); }
  ListHold& Hold() { return hold_; }
  const AddressListKind& Kind() const { return kind_; }

  int Count();
  /// Bytes past the last whole record.
  std::int64_t StrayBytes();
  /// Records first..first + wanted - 1 (fewer at the end of the file), in one read.
  std::vector<RecordBytes> ReadRange(int first, int wanted);
  /// Record n; an all-NUL record when it cannot be read.
  RecordBytes Read(int n);
  /// Writes records from n on (n = Count() + 1 appends) in one write; the status.
  int Write(int n, const std::vector<RecordBytes>& records);
  int Write(int n, const RecordBytes& record) { return Write(n, std::vector<RecordBytes>{record}); }

 private:
  std::string path_;
  const AddressListKind& kind_;
  ListHold hold_;
};

}  // namespace vorkel::editors
