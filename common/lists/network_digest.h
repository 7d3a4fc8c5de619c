// Digests of the network address list's records, so that a lookup reads only the records
// that can match or be retired.
#pragma once
#include <cstdint>

#include "common/lists/address_records.h"
#include "common/lists/record_digests.h"

namespace vorkel::lists {

/// What a lookup must know of one 73-byte record to pass it over without reading it.
struct NetworkDigest {
  std::uint32_t aliasHash = 0;  // FoldedHash of the alias up to its first NUL
  std::uint32_t nameHash = 0;   // FoldedHash of the name up to its first NUL
  PairSet namePairs;            // folded, of the name up to its first NUL
  int lastUsedDay = 0;          // DayOfYearOfYymmdd of the six date bytes
  bool live = false;            // first alias byte above a blank: the lookups read it
  bool deleted = false;         // first alias byte NUL
};

/// The digest of the record at record[0..73).
NetworkDigest DigestOfNetworkRecord(const unsigned char* record);

using NetworkDigests = RecordDigests<NetworkDigest, kNetworkRecordSize, &DigestOfNetworkRecord>;

}  // namespace vorkel::lists
