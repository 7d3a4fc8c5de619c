// Digests of the InterNet address list's records, so that a lookup reads only the records
// that can match.
#pragma once
#include <cstdint>

#include "common/lists/address_records.h"
#include "common/lists/record_digests.h"

namespace vorkel::lists {

/// What a lookup must know of one 80-byte record to pass it over without reading it.
struct InternetDigest {
  PairSet addressPairs;        // raw bytes of the whole 42-byte address field
  PairSet namePairs;           // folded, of the name up to its first NUL
  std::uint32_t nameHash = 0;  // FoldedHash of the name up to its first NUL
  int lastUsedDay = 0;         // DayOfYearOfYymmdd of the six date bytes
  bool live = false;           // first address byte not NUL
};

/// The digest of the record at record[0..80).
InternetDigest DigestOfInternetRecord(const unsigned char* record);

using InternetDigests = RecordDigests<InternetDigest, kInternetRecordSize, &DigestOfInternetRecord>;

}  // namespace vorkel::lists
