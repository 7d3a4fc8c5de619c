// Reading and writing an address list's records through its editor's hold.
#include "utility/editors/address_list_file.h"

#include <algorithm>

#include "common/support/status.h"
#include "platform/dos_status.h"

namespace vorkel::editors {

// Turns record numbers into byte offsets in the held file and moves whole records as raw byte
// strings. Count works out the number of records from the file's size at each call, ReadRange
// clamps its request to that count, and Read is a ReadRange of one record.
int AddressListFile::Count() {
  if (!hold_.Held()) return 0;
  return static_cast<int>(hold_.File().Size() / static_cast<std::int64_t>(kind_.RecordSize()));
}

std::int64_t AddressListFile::StrayBytes() {
  if (!hold_.Held()) return 0;
  return hold_.File().Size() % static_cast<std::int64_t>(kind_.RecordSize());
}

std::vector<RecordBytes> AddressListFile::ReadRange(int first, int wanted) {
  std::vector<RecordBytes> records;
  // With 10 records, first = 8 and wanted = 5 give min(5, 3) = 3 records; a first past the end
  // gives zero or less.
  const int available = std::min(wanted, Count() - first + 1);
  if (first < 1 || available <= 0) return records;
  const std::size_t size = kind_.RecordSize();
  std::string bytes(static_cast<std::size_t>(available) * size, '\0');
  std::size_t got = 0;
  platform::File& file = hold_.File();
  int status = file.Seek(static_cast<std::int64_t>(first - 1) * static_cast<std::int64_t>(size));
  if (status == 0) status = file.Read(bytes.data(), bytes.size(), got);
  support::Status.ErrorStatus = status;
  // After a short read only the records that arrived whole are returned; a partial tail is
  // dropped.
  for (std::size_t at = 0; at + size <= got; at += size) records.push_back(bytes.substr(at, size));
  return records;
}

RecordBytes AddressListFile::Read(int n) {
  std::vector<RecordBytes> records = ReadRange(n, 1);
  return records.empty() ? RecordBytes(kind_.RecordSize(), '\0') : records.front();
}

int AddressListFile::Write(int n, const std::vector<RecordBytes>& records) {
  // This remains the result when nothing is held or n is below 1.
  int status = platform::status::kBadFileNumber;
  if (hold_.Held() && n >= 1) {
    std::string bytes;
    for (const RecordBytes& record : records) bytes += record;
    platform::File& file = hold_.File();
    status =
        file.Seek(static_cast<std::int64_t>(n - 1) * static_cast<std::int64_t>(kind_.RecordSize()));
    if (status == 0) status = file.Write(bytes.data(), bytes.size());
  }
  support::Status.ErrorStatus = status;
  return status;
}

}  // namespace vorkel::editors
