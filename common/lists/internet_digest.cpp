// Digests of the InterNet address list's records: byte pairs, name hashes, dates.
#include "common/lists/internet_digest.h"

#include <string>

#include "common/lists/address_records.h"
#include "common/support/date_format.h"
#include "common/text/ascii_text.h"

namespace vorkel::lists {
namespace {

void AddPair(PairSet& set, unsigned char first, unsigned char second) {
  // Fibonacci hashing: the top seven bits of the product spread the pairs over the 128.
  const std::uint32_t bit = ((std::uint32_t{first} << 8 | second) * 0x9E3779B1u) >> 25;
  (bit < 64 ? set.low : set.high) |= std::uint64_t{1} << (bit & 63);
}

}  // namespace

PairSet PairsOf(std::string_view text, bool folded) {
  PairSet set;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const char first = folded ? text::LowerCased(text[i]) : text[i];
    const char second = folded ? text::LowerCased(text[i + 1]) : text[i + 1];
    if (first != '\0' && second != '\0') {
      AddPair(set, static_cast<unsigned char>(first), static_cast<unsigned char>(second));
    }
  }
  return set;
}

std::uint32_t FoldedHash(std::string_view text) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : text) {
    hash = (hash ^ static_cast<unsigned char>(text::LowerCased(c))) * 16777619u;
  }
  return hash;
}

InternetDigest DigestOfInternetRecord(const unsigned char* record) {
  const auto* bytes = reinterpret_cast<const char*>(record);
  const std::string_view name =
      text::CutAtNul(std::string_view(bytes + kInternetName.offset, kInternetName.width));
  InternetDigest digest;
  digest.addressPairs =
      PairsOf(std::string_view(bytes + kInternetAddress.offset, kInternetAddress.width), false);
  digest.namePairs = PairsOf(name, true);
  digest.nameHash = FoldedHash(name);
  digest.lastUsedDay =
      support::DayOfYearOfYymmdd(std::string(bytes + kInternetLastUsed.offset, kLastUsedWidth));
  digest.live = record[0] != '\0';
  return digest;
}

void InternetDigests::Cover(const unsigned char* data, std::size_t count) {
  if (covered_) return;
  records_.clear();
  records_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    records_.push_back(DigestOfInternetRecord(data + i * kInternetRecordSize));
  }
  covered_ = true;
}

void InternetDigests::Update(std::size_t index, const unsigned char* record) {
  if (!covered_) return;
  if (index == records_.size()) {
    records_.push_back(DigestOfInternetRecord(record));
  } else {
    records_[index] = DigestOfInternetRecord(record);
  }
}

}  // namespace vorkel::lists
