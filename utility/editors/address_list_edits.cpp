// Changing an address list's records in place.
#include "utility/editors/address_list_edits.h"

#include <fmt/format.h>
#include <algorithm>

#include "common/support/status.h"
#include "common/text/ascii_text.h"
#include "utility/editors/list_capacity.h"

namespace vorkel::editors {
namespace {

// Records read per step of a search: a search of a long list reads it in large blocks.
constexpr int kSearchBlock = 512;

}  // namespace

// The record goes after the last one, already stamped with today's date. Since numbers start at 1,
// a result of 0 can stand for a failed write.
int InsertRecord(AddressListFile& list, const std::string& today) {
  RecordBytes record = list.Kind().NewRecord();
  AddressListKind::Stamp(record, today);
  const int n = list.Count() + 1;
  return list.Write(n, record) == 0 ? n : 0;
}

void DeleteRecord(AddressListFile& list, int n, const std::string& today) {
  RecordBytes record = list.Read(n);
  // A record already deleted is not written again and so keeps its earlier stamp; UndeleteRecord
  // does the same for a live one.
  if (AddressListKind::IsDeleted(record)) return;
  list.Kind().MarkDeleted(record);
  AddressListKind::Stamp(record, today);
  list.Write(n, record);
}

void UndeleteRecord(AddressListFile& list, int n, const std::string& today) {
  RecordBytes record = list.Read(n);
  if (!AddressListKind::IsDeleted(record)) return;
  list.Kind().Revive(record);
  AddressListKind::Stamp(record, today);
  list.Write(n, record);
}

void StoreRecordField(AddressListFile& list, int n, const ColumnEdit& edit,
                      const std::string& typed, const std::string& today) {
  RecordBytes record = list.Read(n);
  list.Kind().StoreEdit(record, edit.letter, typed);
  // Columns marked keepsDate can be edited without changing the record's date.
  if (!edit.keepsDate) AddressListKind::Stamp(record, today);
  list.Write(n, record);
}

int FindRecordAfter(AddressListFile& list, int after, const std::string& find) {
  const std::string lowered = text::LowerCased(find);
  const int count = list.Count();
  // A negative or zero start means record 1. After record 600 in a list of 1300, the blocks begin
  // at 601 and 1113, and the search ends at the last record without going round to the first.
  for (int first = std::max(after, 0) + 1; first <= count; first += kSearchBlock) {
    const std::vector<RecordBytes> records = list.ReadRange(first, kSearchBlock);
    // An empty block inside the count means that the read failed, and the search ends as not
    // found.
    if (records.empty()) break;
    for (std::size_t i = 0; i < records.size(); ++i)
      if (list.Kind().Matches(records[i], lowered)) return first + static_cast<int>(i);
  }
  return 0;
}

bool SortRecords(AddressListFile& list) {
  const int count = list.Count();
  // Sorting holds every record in memory at once, so the limit is tested before anything is read.
  if (count > kListCapacity) {
    support::Status.StatusMessage =
        fmt::format("< {} records: the utility sorts at most {}; the list is left as it was >",
                    count, kListCapacity);
    return false;
  }
  std::vector<RecordBytes> records = list.ReadRange(1, count);
  // Writing back a short read would put sorted records over ones never read, so the list is left
  // alone.
  if (static_cast<int>(records.size()) != count) return false;
  const AddressListKind& kind = list.Kind();
  // Records that compare equal keep their order in the file, so sorting a sorted list changes
  // nothing.
  std::stable_sort(records.begin(), records.end(),
                   [&kind](const auto& a, const auto& b) { return kind.SortsBefore(a, b); });
  list.Write(1, records);
  return true;
}

}  // namespace vorkel::editors
