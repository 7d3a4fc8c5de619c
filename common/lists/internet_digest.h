// Digests of the InterNet address list's records, so that a lookup reads only the records
// that can match.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vorkel::lists {

/// A 128-bit set of hashed adjacent byte pairs.  A text holds every pair of each of its parts,
/// so a set lacking one of a part's pairs rules the part out; a text of fewer than two bytes
/// has no pairs and is ruled out nowhere.
struct PairSet {
  std::uint64_t low = 0;
  std::uint64_t high = 0;

  bool Holds(const PairSet& other) const {
    return (other.low & ~low) == 0 && (other.high & ~high) == 0;
  }
};

/// The pairs of text's bytes, ASCII case folded when folded; pairs with a NUL are left out
/// (no text looked for holds one).
PairSet PairsOf(std::string_view text, bool folded);
/// A hash of text, ASCII case folded.
std::uint32_t FoldedHash(std::string_view text);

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

/// The digests of a list's whole records, made on the first lookup after the bytes were read
/// and then kept beside them.
class InternetDigests {
 public:
  /// Digests the count records at data, unless they are digested already.
  void Cover(const unsigned char* data, std::size_t count);
  /// Digests anew the record at index (one past the last for a record appended); nothing
  /// while the records are not digested.
  void Update(std::size_t index, const unsigned char* record);
  const InternetDigest& operator[](std::size_t index) const { return records_[index]; }

 private:
  bool covered_ = false;
  std::vector<InternetDigest> records_;
};

}  // namespace vorkel::lists
