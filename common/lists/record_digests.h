// The digests of an address list's records, kept beside its bytes, so that a lookup reads only
// the records that can match or be retired.
#pragma once
#include <algorithm>
#include <climits>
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

/// The smallest and largest last-used day of the year (DayOfYearOfYymmdd) of a list's live
/// records; first > last when there are none.
struct DaySpan {
  int first = INT_MAX;
  int last = INT_MIN;

  void Add(int day) {
    first = std::min(first, day);
    last = std::max(last, day);
  }
  bool AtEdge(int day) const { return day == first || day == last; }
};

/// The digests of a list's whole records, made on the first lookup after the bytes were read.
/// Digest has lastUsedDay and live (the age rule applies to the record); DigestOf makes one
/// of the record at its argument.
template <typename Digest, std::size_t RecordSize, Digest (*DigestOf)(const unsigned char*)>
class RecordDigests {
 public:
  /// Digests the count records at data, unless they are digested already.
  void Cover(const unsigned char* data, std::size_t count) {
    if (covered_) return;
    records_.clear();
    records_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) records_.push_back(DigestOf(data + i * RecordSize));
    covered_ = true;
    spanKnown_ = false;
  }
  /// Digests anew the record at index (one past the last for a record appended); nothing
  /// while the records are not digested.
  void Update(std::size_t index, const unsigned char* record) {
    if (!covered_) return;
    const Digest digest = DigestOf(record);
    if (index == records_.size()) {
      records_.push_back(digest);
    } else {
      // A day leaving an edge of the span may narrow it: it is found again when asked for.
      if (records_[index].live && span_.AtEdge(records_[index].lastUsedDay)) spanKnown_ = false;
      records_[index] = digest;
    }
    if (digest.live) span_.Add(digest.lastUsedDay);
  }
  /// Forgets the digests: the bytes were changed as records of another size.
  void Drop() {
    covered_ = false;
    records_.clear();
  }
  const Digest& operator[](std::size_t index) const { return records_[index]; }

  /// The span of the live records' days; only while the records are digested.
  DaySpan LiveDays() {
    if (!spanKnown_) {
      span_ = DaySpan{};
      for (const Digest& digest : records_) {
        if (digest.live) span_.Add(digest.lastUsedDay);
      }
      spanKnown_ = true;
    }
    return span_;
  }

 private:
  bool covered_ = false;
  bool spanKnown_ = false;
  std::vector<Digest> records_;
  DaySpan span_;
};

}  // namespace vorkel::lists
