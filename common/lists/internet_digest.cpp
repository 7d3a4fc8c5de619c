// Digests of the InterNet address list's records: byte pairs, name hashes, dates.
#include "common/lists/internet_digest.h"

#include <string>
#include <string_view>

#include "common/support/date_format.h"
#include "common/text/ascii_text.h"

namespace vorkel::lists {

// Boils a record down to the hashes, byte pairs, day and live flag by which a search can rule it
// out unread.
InternetDigest DigestOfInternetRecord(const unsigned char* record) {
  const auto* bytes = reinterpret_cast<const char*>(record);
  const std::string_view name =
      text::CutAtNul(std::string_view(bytes + kInternetName.offset, kInternetName.width));
  InternetDigest digest;
  // Taken over the full width, NULs included, because the address search also looks past the first
  // NUL, as in a deleted record.
  digest.addressPairs =
      PairsOf(std::string_view(bytes + kInternetAddress.offset, kInternetAddress.width), false);
  digest.namePairs = PairsOf(name, true);
  digest.nameHash = FoldedHash(name);
  digest.lastUsedDay =
      support::DayOfYearOfYymmdd(std::string(bytes + kInternetLastUsed.offset, kLastUsedWidth));
  digest.live = record[0] != '\0';
  return digest;
}

}  // namespace vorkel::lists
