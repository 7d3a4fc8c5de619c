#include "common/lists/address_lists.h"

#include <string.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "common/fidonet/fixed_field.h"
#include "common/fidonet/le_bytes.h"
#include "common/fidonet/node_address.h"
#include "common/lists/internet_digest.h"
#include "common/lists/list_state.h"
#include "common/lists/list_text.h"
#include "common/support/date_format.h"
#include "common/support/file_ops.h"
#include "common/support/run_state.h"
#include "common/support/settings.h"
#include "platform/dos_status.h"
#include "platform/platform.h"

namespace vorkel::lists {
namespace {

using fidonet::CopyFieldIn;
using fidonet::CopyFieldOut;
using fidonet::FieldText;
using fidonet::SetFullField;

// The name field's width, in both lists.
constexpr std::size_t kNameChars = kInternetDateOffset - kInternetNameOffset;

template <std::size_t N>
std::array<unsigned char, N> Padded(const unsigned char* bytes, std::size_t size) {
  std::array<unsigned char, N> padded{};
  std::copy_n(bytes, std::min(size, N), padded.begin());
  return padded;
}

// A list file read once: its whole records (data also keeps a trailing partial record, so
// that it holds the file's bytes), the numbers of those changed on the way, the stamp the
// bytes belong to (stamped false: they are not to be cached) and, once an InterNet lookup
// made them, the records' digests.
struct ListFile {
  std::string data;
  std::size_t recordSize = 0;
  std::size_t count = 0;
  std::vector<std::size_t> changed;
  platform::FileStamp stamp;
  bool stamped = false;
  InternetDigests digests;

  const unsigned char* Record(std::size_t index) const {
    return reinterpret_cast<const unsigned char*>(data.data()) + index * recordSize;
  }
  // A record stored with the bytes it already holds is no change: it is not written back.
  // A new record goes at count, over a trailing partial record, as the file gets it.
  template <std::size_t N>
  void Store(std::size_t index, const std::array<unsigned char, N>& bytes) {
    if (index < count && std::equal(bytes.begin(), bytes.end(), Record(index))) return;
    if (index >= count) {
      data.resize((index + 1) * recordSize, '\0');
      count = index + 1;
    }
    std::copy(bytes.begin(), bytes.end(), data.begin() + index * recordSize);
    digests.Update(index, Record(index));
    changed.push_back(index);
  }
};

// Sets list.stamp from the file; stamped false when it has none.
void StampList(const std::string& file, ListFile& list) {
  list.stamped = platform::Use().files->Stamp(file, list.stamp) == platform::status::kOk;
}

// The bytes the program last read or wrote of file, moved into list, when the file's stamp
// now is the one they were kept with.  The entry is taken out either way (KeepList puts it
// back), so that a failure on the way leaves no cache.  Sets list.stamp; false when the file
// must be read.
bool TakeCached(const std::string& file, std::size_t recordSize, ListFile& list) {
  list.recordSize = recordSize;
  StampList(file, list);
  auto& cache = Lists.AddressListFiles;
  const auto entry = cache.find(file);
  if (entry == cache.end()) return false;
  const bool current = list.stamped && entry->second.stamp == list.stamp;
  if (current) {
    list.data = std::move(entry->second.bytes);
    list.digests = std::move(entry->second.digests);
  }
  cache.erase(entry);
  if (current) list.count = list.data.size() / recordSize;
  return current;
}

// Caches list's bytes and digests for file under its stamp: nothing when it has none, or when
// their size is not the stamp's (the file changed while it was read).  Ends list.
void KeepList(const std::string& file, ListFile& list) {
  const bool whole = list.data.size() == static_cast<std::uint64_t>(list.stamp.size);
  if (list.stamped && whole) {
    Lists.AddressListFiles[file] = {list.stamp, std::move(list.data), std::move(list.digests)};
  }
}

// The whole records of an open list; a trailing partial record is not one.  False (and no
// stamp) when the file cannot be read.
bool ReadRecords(platform::File& file, ListFile& list) {
  const bool readable = support::ReadRest(file, list.data) == 0;
  if (!readable) {
    list.data.clear();
    list.stamped = false;
  }
  list.count = list.data.size() / list.recordSize;
  return readable;
}

// Writes each changed record in place, one write each, and stamps list anew: the file now
// holds its bytes.  A failed write leaves list unstamped.
void WriteChanged(const std::string& path, platform::File& file, ListFile& list) {
  for (std::size_t index : list.changed) {
    if (file.Seek(static_cast<std::int64_t>(index * list.recordSize)) != 0 ||
        file.Write(list.Record(index), list.recordSize) != 0) {
      list.stamped = false;
      return;
    }
  }
  if (!list.changed.empty()) StampList(path, list);
}

// A lookup's list: the cached bytes when the file is unchanged, else read for reading only,
// so that a missing list stays missing and a read-only one is still searched.  A missing or
// unreadable file holds no records.
ListFile ReadList(const std::string& file, std::size_t recordSize) {
  ListFile list;
  if (TakeCached(file, recordSize, list)) return list;
  std::unique_ptr<platform::File> handle;
  if (support::OpenFile(file, platform::OpenMode::kRead, handle) != 0) {
    list.stamped = false;
    return list;
  }
  ReadRecords(*handle, list);
  handle->Close();
  return list;
}

// A lookup's changes, written in one opening of the file, which is opened only when a record
// changed (a lookup of a known entry on the day it was last used changes nothing); then the
// list's bytes are cached.
void WriteBack(const std::string& file, ListFile& list) {
  if (!list.changed.empty()) {
    std::unique_ptr<platform::File> handle;
    if (support::OpenFile(file, platform::OpenMode::kUpdate, handle) != 0) return;
    WriteChanged(file, *handle, list);
    handle->Close();
  }
  KeepList(file, list);
}

// An update in one opening (a missing list is created): the records read (the cached bytes
// when the file is unchanged), change(list) applied, the changed records written back and
// the bytes cached.  Nothing is written when the file cannot be read.  False when it cannot
// be opened for update.
template <typename Change>
bool UpdateInPlace(const std::string& file, std::size_t recordSize, Change change) {
  std::unique_ptr<platform::File> handle;
  if (support::OpenFile(file, platform::OpenMode::kUpdate, handle) != 0) {
    Lists.AddressListFiles.erase(file);
    return false;
  }
  ListFile list;
  if (TakeCached(file, recordSize, list) || ReadRecords(*handle, list)) {
    change(list);
    WriteChanged(file, *handle, list);
    KeepList(file, list);
  }
  handle->Close();
  return true;
}

// Ages in days against today, with the wrap at the year's end.  Records written on one day
// share their date, so the last date's day of the year is kept.
class AgeRule {
 public:
  AgeRule() : today_(support::TodayYymmdd()), todayOfYear_(support::DayOfYearOfYymmdd(today_)) {}
  const std::string& Today() const { return today_; }
  int AgeOf(const unsigned char* lastUsed) {
    if (!seen_ || !std::equal(lastDate_.begin(), lastDate_.end(), lastUsed)) {
      seen_ = true;
      std::copy_n(lastUsed, lastDate_.size(), lastDate_.begin());
      lastDay_ = support::DayOfYearOfYymmdd(std::string(lastDate_.begin(), lastDate_.end()));
    }
    return AgeOfDay(lastDay_);
  }
  // The age of a date whose day of the year (DayOfYearOfYymmdd) is known.
  int AgeOfDay(int dayOfYear) const {
    const int age = todayOfYear_ - dayOfYear;
    return age < 0 ? age + 365 : age;
  }

 private:
  std::string today_;
  int todayOfYear_;
  bool seen_ = false;
  std::array<unsigned char, 6> lastDate_{};
  int lastDay_ = 0;
};

// A field's text (up to its first NUL) read in place.
std::string_view TextAt(const unsigned char* record, std::size_t offset, std::size_t width) {
  const std::string_view field(reinterpret_cast<const char*>(record) + offset, width);
  return field.substr(0, field.find('\0'));
}

// Case-insensitive equality and containment, without copies (the lists are read per message).
bool SameFolded(std::string_view text, std::string_view other) {
  return text.size() == other.size() &&
         std::equal(text.begin(), text.end(), other.begin(),
                    [](char a, char b) { return Folded(a) == Folded(b); });
}

// Is the field's text (up to its first NUL) key, case folded?  key holds no NUL, so the
// text's length is right when the byte after key's length ends it.
bool FieldIsFolded(const unsigned char* field, std::size_t width, std::string_view key) {
  if (key.size() > width || (key.size() < width && field[key.size()] != '\0')) return false;
  for (std::size_t i = 0; i < key.size(); ++i)
    if (Folded(static_cast<char>(field[i])) != Folded(key[i])) return false;
  return true;
}

// Does the field's text (up to its first NUL) contain part, case folded?  A text shorter
// than part, told by a NUL at part's last place, is passed without looking for its end.
bool FieldHoldsFolded(const unsigned char* field, std::size_t width, std::string_view part) {
  if (part.empty() || part.size() > width || field[part.size() - 1] == '\0') return false;
  const std::string_view text = TextAt(field, 0, width);
  for (std::size_t at = 0; at + part.size() <= text.size(); ++at)
    if (SameFolded(text.substr(at, part.size()), part)) return true;
  return false;
}

std::string NodeText(const NetworkRecord& record) {
  return fidonet::FormatAddress(record.zone, record.net, record.node, record.point);
}

std::string KeyText(std::string key) {
  key.resize(std::min(key.find('\0'), key.size()));
  return LowerCased(key);
}

}  // namespace

std::array<unsigned char, kInternetRecordSize> EncodeInternetRecord(const InternetRecord& record) {
  std::array<unsigned char, kInternetRecordSize> bytes{};
  CopyFieldIn(record.address, bytes.data(), 0);
  CopyFieldIn(record.name, bytes.data(), kInternetNameOffset);
  CopyFieldIn(record.lastUsed, bytes.data(), kInternetDateOffset);
  return bytes;
}

InternetRecord DecodeInternetRecord(const unsigned char* bytes, std::size_t size) {
  const auto padded = Padded<kInternetRecordSize>(bytes, size);
  InternetRecord record;
  CopyFieldOut(padded.data(), 0, record.address);
  CopyFieldOut(padded.data(), kInternetNameOffset, record.name);
  CopyFieldOut(padded.data(), kInternetDateOffset, record.lastUsed);
  return record;
}

std::array<unsigned char, kNetworkRecordSize> EncodeNetworkRecord(const NetworkRecord& record) {
  std::array<unsigned char, kNetworkRecordSize> bytes{};
  CopyFieldIn(record.alias, bytes.data(), 0);
  CopyFieldIn(record.name, bytes.data(), 26);
  fidonet::PutLe16(bytes.data() + 58, record.zone);
  fidonet::PutLe16(bytes.data() + 60, record.net);
  fidonet::PutLe16(bytes.data() + 62, record.node);
  fidonet::PutLe16(bytes.data() + 64, record.point);
  bytes[66] = static_cast<unsigned char>(record.flavour);
  CopyFieldIn(record.lastUsed, bytes.data(), 67);
  return bytes;
}

NetworkRecord DecodeNetworkRecord(const unsigned char* bytes, std::size_t size) {
  const auto padded = Padded<kNetworkRecordSize>(bytes, size);
  NetworkRecord record;
  CopyFieldOut(padded.data(), 0, record.alias);
  CopyFieldOut(padded.data(), 26, record.name);
  record.zone = fidonet::GetLe16Signed(padded.data() + 58);
  record.net = fidonet::GetLe16Signed(padded.data() + 60);
  record.node = fidonet::GetLe16Signed(padded.data() + 62);
  record.point = fidonet::GetLe16Signed(padded.data() + 64);
  record.flavour = static_cast<char>(padded[66]);
  CopyFieldOut(padded.data(), 67, record.lastUsed);
  return record;
}

namespace {

// A text looked for in an InterNet list's records.  A record is read only when its digest
// holds the text's pairs (for a name equal to it: its hash); one whose digest does not
// cannot match, so the results are those of reading every record.
class Sought {
 public:
  explicit Sought(std::string_view text)
      : text_(text),
        pairs_(PairsOf(text, false)),
        foldedPairs_(PairsOf(text, true)),
        hash_(FoldedHash(text)) {}

  // Does the record's address field contain the text, NUL padding and what follows it
  // included?  An empty text is contained nowhere: it must not select a record to overwrite,
  // nor find one.
  bool InAddress(const ListFile& list, std::size_t index) const {
    return !text_.empty() && text_.size() <= kInternetNameOffset &&
           list.digests[index].addressPairs.Holds(pairs_) &&
           ::memmem(list.Record(index), kInternetNameOffset, text_.data(), text_.size()) != nullptr;
  }
  // Is the record's name the text, case folded?  No name is an empty text.
  bool IsName(const ListFile& list, std::size_t index) const {
    return !text_.empty() && list.digests[index].nameHash == hash_ &&
           FieldIsFolded(list.Record(index) + kInternetNameOffset, kNameChars, text_);
  }
  // Does the record's name contain the text, case folded?
  bool InName(const ListFile& list, std::size_t index) const {
    return list.digests[index].namePairs.Holds(foldedPairs_) &&
           FieldHoldsFolded(list.Record(index) + kInternetNameOffset, kNameChars, text_);
  }

 private:
  std::string_view text_;
  PairSet pairs_;
  PairSet foldedPairs_;
  std::uint32_t hash_;
};

// FindInternetEntry's pass over a list in memory (key cut and lower-cased); the changed
// records are noted in list.
bool FindInternetIn(ListFile& list, const std::string& key, std::string& address,
                    std::string& name, std::string& date) {
  AgeRule ages;
  list.digests.Cover(list.Record(0), list.count);
  const Sought sought(key);
  bool found = false;
  for (std::size_t i = 0; i < list.count && !found; ++i) {
    const InternetDigest& digest = list.digests[i];
    const bool matches = sought.InAddress(list, i) || sought.IsName(list, i);
    const bool stale =
        !matches && digest.live && ages.AgeOfDay(digest.lastUsedDay) > support::Cfg.DaysToKeep;
    if (!matches && !stale) continue;
    InternetRecord record = DecodeInternetRecord(list.Record(i), kInternetRecordSize);
    if (matches) {
      Revive(record.address);
      address = LowerCased(FieldText(record.address));
      name = FieldText(record.name);
      date = ages.Today();
      found = true;
    } else {
      MarkDeleted(record.address);
    }
    SetFullField(record.lastUsed, ages.Today());
    list.Store(i, EncodeInternetRecord(record));
  }
  return found;
}

// AddInternetEntry's placement of the new record in a list in memory.
void AddInternetIn(ListFile& list, const std::string& address, const std::string& name) {
  InternetRecord added;
  SetFullField(added.address, LowerCased(address));
  SetFullField(added.name, name);
  SetFullField(added.lastUsed, support::TodayYymmdd());
  const std::string newAddress = FieldText(added.address);
  const std::string newName = FieldText(added.name);

  list.digests.Cover(list.Record(0), list.count);
  const Sought soughtAddress(newAddress);
  const Sought soughtName(newName);
  std::size_t target = list.count;
  std::size_t firstDeleted = list.count;
  for (std::size_t i = 0; i < list.count; ++i) {
    if (soughtAddress.InAddress(list, i) || soughtName.InName(list, i)) {
      target = i;
      break;
    }
    if (firstDeleted == list.count && !list.digests[i].live) firstDeleted = i;
  }
  if (target == list.count) target = firstDeleted;
  list.Store(target, EncodeInternetRecord(added));
}

}  // namespace

bool FindInternetEntry(const std::string& file, std::string key, std::string& address,
                       std::string& name, std::string& date) {
  address.clear();
  name.clear();
  date.clear();
  ListFile list = ReadList(file, kInternetRecordSize);
  const bool found = FindInternetIn(list, KeyText(std::move(key)), address, name, date);
  WriteBack(file, list);
  support::Run.ErrorStatus = 0;
  return found;
}

void AddInternetEntry(const std::string& file, const std::string& address,
                      const std::string& name) {
  UpdateInPlace(file, kInternetRecordSize,
                [&](ListFile& list) { AddInternetIn(list, address, name); });
  support::Run.ErrorStatus = 0;
}

// A known sender whose record needs no change (found again on the day it was last used) is
// found in the bytes kept from the last call, without opening the list; true then.  A pass
// that changed nothing puts the bytes back, so that the update adding a new sender takes
// them instead of reading the list again.
bool FoundUnchanged(const std::string& file, const std::string& key) {
  ListFile list;
  if (key.empty() || !TakeCached(file, kInternetRecordSize, list)) return false;
  std::string address, name, date;
  const bool found = FindInternetIn(list, key, address, name, date);
  if (!list.changed.empty()) return false;
  KeepList(file, list);
  return found;
}

bool LearnInternetEntry(const std::string& file, const std::string& address,
                        const std::string& name) {
  const std::string key = KeyText(address);
  bool found = FoundUnchanged(file, key);
  const bool updated =
      found || (!address.empty() && UpdateInPlace(file, kInternetRecordSize, [&](ListFile& list) {
        std::string foundAddress, foundName, date;
        found = FindInternetIn(list, key, foundAddress, foundName, date);
        if (!found) AddInternetIn(list, address, name);
      }));
  // Without an address nothing is added; a list that cannot be updated can still be read.
  if (!updated) {
    std::string foundAddress, foundName, date;
    found = FindInternetEntry(file, address, foundAddress, foundName, date);
  }
  support::Run.ErrorStatus = 0;
  return found;
}

bool FindNetworkEntry(const std::string& file, std::string key, const std::string& nodeText,
                      std::string& alias, std::string& name, std::string& node,
                      std::string& flavour) {
  alias.clear();
  name.clear();
  node.clear();
  flavour.clear();
  key = WithoutTrailingBlanks(KeyText(std::move(key)));
  AgeRule ages;
  ListFile list = ReadList(file, kNetworkRecordSize);
  bool found = false;
  for (std::size_t i = 0; i < list.count && !found; ++i) {
    const unsigned char* bytes = list.Record(i);
    if (bytes[0] <= ' ') continue;  // deleted and empty slots
    NetworkRecord record = DecodeNetworkRecord(bytes, kNetworkRecordSize);
    const bool nameMatches = !key.empty() && SameFolded(TextAt(bytes, 26, kNameChars), key) &&
                             (nodeText.empty() || nodeText == NodeText(record));
    const bool matches = nameMatches || (!key.empty() && TextAt(bytes, 0, 26) == key);
    if (matches) {
      alias = LowerCased(FieldText(record.alias));
      name = FieldText(record.name);
      node = NodeText(record);
      if (record.flavour != '\0') flavour = std::string(1, record.flavour);
      found = true;
    } else if (ages.AgeOf(bytes + 67) > 2 * support::Cfg.DaysToKeep) {
      MarkDeleted(record.alias);
    } else {
      continue;
    }
    SetFullField(record.lastUsed, ages.Today());
    list.Store(i, EncodeNetworkRecord(record));
  }
  WriteBack(file, list);
  support::Run.ErrorStatus = 0;
  return found;
}

void AddNetworkEntry(const std::string& file, const std::string& alias, const std::string& name,
                     const std::string& nodeText) {
  NetworkRecord added;
  SetFullField(added.alias, LowerCased(alias));
  SetFullField(added.name, name);
  fidonet::ParseAddress(nodeText, added.zone, added.net, added.node, added.point);
  added.flavour = 'H';
  SetFullField(added.lastUsed, support::TodayYymmdd());
  const std::string newName = FieldText(added.name);

  UpdateInPlace(file, kNetworkRecordSize, [&](ListFile& list) {
    std::size_t target = list.count;
    std::size_t firstDeleted = list.count;
    for (std::size_t i = 0; i < list.count; ++i) {
      const unsigned char* bytes = list.Record(i);
      if (FieldHoldsFolded(bytes + 26, kNameChars, newName) &&
          NodeText(DecodeNetworkRecord(bytes, kNetworkRecordSize)) == nodeText) {
        target = i;
        break;
      }
      if (firstDeleted == list.count && bytes[0] == '\0') firstDeleted = i;
    }
    if (target == list.count) target = firstDeleted;
    list.Store(target, EncodeNetworkRecord(added));
  });
  support::Run.ErrorStatus = 0;
}

}  // namespace vorkel::lists
