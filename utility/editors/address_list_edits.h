// The address list editors' changes to the records: each reads the record, changes it and
// writes it back in place.
#pragma once
#include <string>

#include "utility/editors/address_list_file.h"

namespace vorkel::editors {

/// Appends kind's new record dated today; its number (the new current entry), 0 when the
/// write failed.
int InsertRecord(AddressListFile& list, const std::string& today);

/// Marks record n deleted, dated today; a record already marked is not written.
void DeleteRecord(AddressListFile& list, int n, const std::string& today);

/// Removes record n's deleted mark, dated today; a live record is not written.
void UndeleteRecord(AddressListFile& list, int n, const std::string& today);

/// Stores typed as the field of edit in record n, dated today unless the edit is the date.
void StoreRecordField(AddressListFile& list, int n, const ColumnEdit& edit,
                      const std::string& typed, const std::string& today);

/// The first record after `after` that matches find (any case; the search does not wrap),
/// 0 when none does.  find must not be empty.
int FindRecordAfter(AddressListFile& list, int after, const std::string& find);

/// Sorts the whole list in kind's order (stable: equal records keep their order) and writes it
/// back without date stamps.  A list of more than kListCapacity records is not sorted: false,
/// and StatusMessage says why.
bool SortRecords(AddressListFile& list);

}  // namespace vorkel::editors
