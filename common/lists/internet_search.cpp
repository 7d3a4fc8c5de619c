// The InterNet address list's passes, guided by the records' digests.
#include "common/lists/internet_search.h"

#include <string.h>

#include "common/fidonet/fixed_field.h"
#include "common/lists/address_age.h"
#include "common/lists/address_records.h"
#include "common/lists/field_match.h"
#include "common/support/date_format.h"
#include "common/text/ascii_text.h"

namespace vorkel::lists {
namespace {

using fidonet::FieldText;
using fidonet::SetFullField;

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
    return !text_.empty() && text_.size() <= kInternetAddress.width &&
           list.internetDigests[index].addressPairs.Holds(pairs_) &&
           ::memmem(list.Record(index) + kInternetAddress.offset, kInternetAddress.width,
                    text_.data(), text_.size()) != nullptr;
  }
  // Is the record's name the text, case folded?  No name is an empty text.
  bool IsName(const ListFile& list, std::size_t index) const {
    return !text_.empty() && list.internetDigests[index].nameHash == hash_ &&
           FieldIsFolded(list.Record(index), kInternetName, text_);
  }
  // Does the record's name contain the text, case folded?
  bool InName(const ListFile& list, std::size_t index) const {
    return list.internetDigests[index].namePairs.Holds(foldedPairs_) &&
           FieldHoldsFolded(list.Record(index), kInternetName, text_);
  }

 private:
  std::string_view text_;
  PairSet pairs_;
  PairSet foldedPairs_;
  std::uint32_t hash_;
};

}  // namespace

bool FindInternetIn(ListFile& list, const std::string& key, std::string& address, std::string& name,
                    std::string& date) {
  const AgeRule ages = AgeRule::ForInternetList();
  list.internetDigests.Cover(list.Record(0), list.count);
  const Sought sought(key);
  bool found = false;
  for (std::size_t i = 0; i < list.count && !found; ++i) {
    const InternetDigest& digest = list.internetDigests[i];
    const bool matches = sought.InAddress(list, i) || sought.IsName(list, i);
    const bool stale = !matches && digest.live && ages.IsStaleDay(digest.lastUsedDay);
    if (!matches && !stale) continue;
    InternetRecord record = DecodeInternetRecord(list.Record(i), kInternetRecordSize);
    if (matches) {
      Revive(record.address);
      address = text::LowerCased(FieldText(record.address));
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

void AddInternetIn(ListFile& list, const std::string& address, const std::string& name) {
  InternetRecord added;
  SetFullField(added.address, text::LowerCased(address));
  SetFullField(added.name, name);
  SetFullField(added.lastUsed, support::TodayYymmdd());
  const std::string newAddress = FieldText(added.address);
  const std::string newName = FieldText(added.name);

  list.internetDigests.Cover(list.Record(0), list.count);
  const Sought soughtAddress(newAddress);
  const Sought soughtName(newName);
  std::size_t target = list.count;
  std::size_t firstDeleted = list.count;
  for (std::size_t i = 0; i < list.count; ++i) {
    if (soughtAddress.InAddress(list, i) || soughtName.InName(list, i)) {
      target = i;
      break;
    }
    if (firstDeleted == list.count && !list.internetDigests[i].live) firstDeleted = i;
  }
  if (target == list.count) target = firstDeleted;
  list.Store(target, EncodeInternetRecord(added));
}

}  // namespace vorkel::lists
