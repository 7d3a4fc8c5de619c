// Digests of the network address list's records: alias and name hashes, name pairs, dates.
#include "common/lists/network_digest.h"

#include <string>
#include <string_view>

#include "common/lists/field_match.h"
#include "common/support/date_format.h"

namespace vorkel::lists {

NetworkDigest DigestOfNetworkRecord(const unsigned char* record) {
  const std::string_view name = TextAt(record, kNetworkName);
  NetworkDigest digest;
  digest.aliasHash = FoldedHash(TextAt(record, kNetworkAlias));
  digest.nameHash = FoldedHash(name);
  digest.namePairs = PairsOf(name, true);
  const auto* date = reinterpret_cast<const char*>(record) + kNetworkLastUsed.offset;
  digest.lastUsedDay = support::DayOfYearOfYymmdd(std::string(date, kLastUsedWidth));
  digest.live = record[kNetworkAlias.offset] > ' ';
  digest.deleted = record[kNetworkAlias.offset] == '\0';
  return digest;
}

}  // namespace vorkel::lists
