// An address list file's records in memory, read and written in place, and the bytes kept
// (Lists.AddressListFiles) so that a lookup need not read a list nothing has changed since.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "common/lists/address_records.h"
#include "common/lists/internet_digest.h"
#include "common/lists/network_digest.h"
#include "platform/files.h"

namespace vorkel::lists {

/// A list file read once: its whole records (data also keeps a trailing partial record, so
/// that it holds the file's bytes), the numbers of those changed on the way and of those an
/// earlier call changed and left unwritten (write-behind), the stamp the bytes belong to
/// (stamped false: they are not to be cached) and, once a lookup made them, the records'
/// digests of the list's kind.
struct ListFile {
  std::string data;
  std::size_t recordSize = 0;
  std::size_t count = 0;
  std::vector<std::size_t> changed;
  std::vector<std::size_t> unwritten;
  double unwrittenSince = 0;
  platform::FileStamp stamp;
  bool stamped = false;
  bool fromCache = false;  // the bytes were kept, not read now
  InternetDigests internetDigests;
  NetworkDigests networkDigests;

  const unsigned char* Record(std::size_t index) const {
    return reinterpret_cast<const unsigned char*>(data.data()) + index * recordSize;
  }
  /// A record stored with the bytes it already holds is no change: it is not written back.
  /// A new record goes at count, over a trailing partial record, as the file gets it.
  template <std::size_t N>
  void Store(std::size_t index, const std::array<unsigned char, N>& bytes) {
    if (index < count && std::equal(bytes.begin(), bytes.end(), Record(index))) return;
    if (index >= count) {
      data.resize((index + 1) * recordSize, '\0');
      count = index + 1;
    }
    std::copy(bytes.begin(), bytes.end(), data.begin() + index * recordSize);
    // The record's size tells the list: digests of the other kind no longer hold.
    if constexpr (N == kInternetRecordSize) {
      internetDigests.Update(index, Record(index));
      networkDigests.Drop();
    } else {
      networkDigests.Update(index, Record(index));
      internetDigests.Drop();
    }
    changed.push_back(index);
  }
};

/// Write-behind (Lists.WriteBehind, the gateway's runs): a change to a list already in memory
/// is kept there, not written, until 64 records wait, a record is a second old when the list
/// is next used, or FlushAddressLists.  A learned address costs a look at the list's stamp
/// instead of an opening, a write and two looks.  A run killed outright loses at most those
/// learned records, never a message; a list another program replaced or rewrote meanwhile
/// wins over them.

/// The bytes the program last read or wrote of file, moved into list, when the file's stamp
/// now is the one they were kept with (with the records left unwritten).  The entry is taken
/// out either way (KeepList puts it back), so that a failure on the way leaves no cache.  Sets
/// list.stamp; false when the file must be read.
bool TakeCached(const std::string& file, std::size_t recordSize, ListFile& list);

/// Caches list's bytes and digests for file under its stamp: nothing when it has none, or
/// when their size is not the stamp's (the file changed while it was read).  Ends list.
void KeepList(const std::string& file, ListFile& list);

/// A lookup's list: the cached bytes when the file is unchanged, else read for reading only,
/// so that a missing list stays missing and a read-only one is still searched.  A missing or
/// unreadable file holds no records.  A file another program holds is waited for
/// (OpenWhileHeld); still held, it ends the run (StatusMessage and log line "< " + file +
/// " is held by another program!  This run ends. >", support::RunEnded).
ListFile ReadList(const std::string& file, std::size_t recordSize);

/// A pass's changes (a lookup's, or an update's on kept bytes), written in one opening of the
/// file, which is opened only when a record changed (a lookup of a known entry on the day it
/// was last used changes nothing) and write-behind does not let them wait; then the list's
/// bytes are cached.  False when they had to be written and the file could not be opened for
/// update.
bool WriteBack(const std::string& file, ListFile& list);

/// An update in one opening (a missing list is created): the records read (the cached bytes
/// when the file is unchanged), change(list) applied, the changed records written back (or
/// left waiting, under write-behind) and the bytes cached.  Nothing is written when the file
/// cannot be read.  False when it cannot be opened for update.
bool UpdateInPlace(const std::string& file, std::size_t recordSize,
                   const std::function<void(ListFile&)>& change);

/// Writes every record left waiting by write-behind to its list (one opening per list); a
/// list changed by another program meanwhile keeps its bytes.  At the end of a run.
void FlushAddressLists();

}  // namespace vorkel::lists
