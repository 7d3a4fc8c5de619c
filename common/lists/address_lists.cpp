// The gateway's finds and adds on the two binary address lists.
#include "common/lists/address_lists.h"

#include "common/fidonet/fixed_field.h"
#include "common/fidonet/node_address.h"
#include "common/lists/address_age.h"
#include "common/lists/address_list_cache.h"
#include "common/lists/address_records.h"
#include "common/lists/field_match.h"
#include "common/lists/internet_search.h"
#include "common/lists/network_digest.h"
#include "common/support/date_format.h"
#include "common/support/status.h"
#include "common/text/ascii_text.h"
#include "platform/dos_status.h"

namespace vorkel::lists {
namespace {

using fidonet::FieldText;
using fidonet::SetFullField;

std::string KeyText(const std::string& key) { return text::LowerCased(text::CutAtNul(key)); }

// A known sender is found in the bytes kept from the last call, without reading the list;
// true then.  The pass's changes (the record's new date, retired records) are saved as any
// lookup's, and the bytes stay kept, so that the update adding a new sender takes them
// instead of reading the list again.
bool FoundInKept(const std::string& file, const std::string& key) {
  ListFile list;
  if (key.empty() || !TakeCached(file, kInternetRecordSize, list)) return false;
  std::string address, name, date;
  const bool found = FindInternetIn(list, key, address, name, date);
  return WriteBack(file, list) && found;
}

}  // namespace

bool FindInternetEntry(const std::string& file, std::string key, std::string& address,
                       std::string& name, std::string& date) {
  address.clear();
  name.clear();
  date.clear();
  ListFile list = ReadList(file, kInternetRecordSize);
  const bool found = FindInternetIn(list, KeyText(key), address, name, date);
  WriteBack(file, list);
  support::Status.ErrorStatus = 0;
  return found;
}

void AddInternetEntry(const std::string& file, const std::string& address,
                      const std::string& name) {
  UpdateInPlace(file, kInternetRecordSize,
                [&](ListFile& list) { AddInternetIn(list, address, name); });
  support::Status.ErrorStatus = 0;
}

bool LearnInternetEntry(const std::string& file, const std::string& address,
                        const std::string& name) {
  const std::string key = KeyText(address);
  bool found = FoundInKept(file, key);
  const bool updated =
      found || (!address.empty() && UpdateInPlace(file, kInternetRecordSize, [&](ListFile& list) {
        std::string foundAddress, foundName, date;
        found = FindInternetIn(list, key, foundAddress, foundName, date);
        if (!found) AddInternetIn(list, address, name);
      }));
  // Without an address nothing is added; a list that cannot be updated can still be read,
  // but one another program holds is not waited for: learning a sender can wait a run.
  if (!updated && support::Status.ErrorStatus != platform::status::kAlreadyOpen) {
    std::string foundAddress, foundName, date;
    found = FindInternetEntry(file, address, foundAddress, foundName, date);
  }
  support::Status.ErrorStatus = 0;
  return found;
}

bool FindNetworkEntry(const std::string& file, std::string key, const std::string& nodeText,
                      std::string& alias, std::string& name, std::string& node,
                      std::string& flavour) {
  alias.clear();
  name.clear();
  node.clear();
  flavour.clear();
  key = text::WithoutTrailingBlanks(KeyText(key));
  const AgeRule ages = AgeRule::ForNetworkList();
  ListFile list = ReadList(file, kNetworkRecordSize);
  NetworkDigests& digests = list.networkDigests;
  digests.Cover(list.Record(0), list.count);
  // Most records are passed over by their digests: a hash unlike the key's rules out a match,
  // and when no live record is old enough none is looked at for its age.
  const DaySpan days = digests.LiveDays();
  const bool mayRetire = ages.IsStaleAnyDayIn(days.first, days.last);
  const std::uint32_t keyHash = FoldedHash(key);
  bool found = false;
  for (std::size_t i = 0; i < list.count && !found; ++i) {
    const NetworkDigest& digest = digests[i];
    if (!digest.live) continue;  // deleted and empty slots
    const unsigned char* bytes = list.Record(i);
    const bool nameMatches =
        !key.empty() && digest.nameHash == keyHash && FieldIsFolded(bytes, kNetworkName, key) &&
        (nodeText.empty() || nodeText == NodeText(DecodeNetworkRecord(bytes, kNetworkRecordSize)));
    const bool matches = nameMatches || (!key.empty() && digest.aliasHash == keyHash &&
                                         FieldIs(bytes, kNetworkAlias, key));
    if (!matches && !(mayRetire && ages.IsStaleDay(digest.lastUsedDay))) continue;
    NetworkRecord record = DecodeNetworkRecord(bytes, kNetworkRecordSize);
    if (matches) {
      alias = text::LowerCased(FieldText(record.alias));
      name = FieldText(record.name);
      node = NodeText(record);
      if (record.flavour != '\0') flavour = std::string(1, record.flavour);
      found = true;
    } else {
      MarkDeleted(record.alias);
    }
    SetFullField(record.lastUsed, ages.Today());
    list.Store(i, EncodeNetworkRecord(record));
  }
  WriteBack(file, list);
  support::Status.ErrorStatus = 0;
  return found;
}

void AddNetworkEntry(const std::string& file, const std::string& alias, const std::string& name,
                     const std::string& nodeText) {
  NetworkRecord added;
  SetFullField(added.alias, text::LowerCased(alias));
  SetFullField(added.name, name);
  fidonet::ParseAddress(nodeText, added.zone, added.net, added.node, added.point);
  added.flavour = 'H';
  SetFullField(added.lastUsed, support::TodayYymmdd());
  const std::string newName = FieldText(added.name);

  // A name lacking one of the new name's pairs cannot contain it: it is not read.
  const PairSet newPairs = PairsOf(newName, true);

  UpdateInPlace(file, kNetworkRecordSize, [&](ListFile& list) {
    NetworkDigests& digests = list.networkDigests;
    digests.Cover(list.Record(0), list.count);
    std::size_t target = list.count;
    std::size_t firstDeleted = list.count;
    for (std::size_t i = 0; i < list.count; ++i) {
      const unsigned char* bytes = list.Record(i);
      if (digests[i].namePairs.Holds(newPairs) && FieldHoldsFolded(bytes, kNetworkName, newName) &&
          NodeText(DecodeNetworkRecord(bytes, kNetworkRecordSize)) == nodeText) {
        target = i;
        break;
      }
      if (firstDeleted == list.count && digests[i].deleted) firstDeleted = i;
    }
    if (target == list.count) target = firstDeleted;
    list.Store(target, EncodeNetworkRecord(added));
  });
  support::Status.ErrorStatus = 0;
}

}  // namespace vorkel::lists
