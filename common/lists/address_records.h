// The records of the two binary address lists: their layouts, and the deleted mark they share.
#pragma once
#include <array>
#include <cstddef>
#include <string>

namespace vorkel::lists {

/// Where a field lies in a record: its first byte and its length.
struct FieldPlace {
  std::size_t offset;
  std::size_t width;
};

/// Both lists end their records with the last-used date, yymmdd.
inline constexpr std::size_t kLastUsedWidth = 6;

// The InterNet address list's record.
inline constexpr std::size_t kInternetRecordSize = 80;
inline constexpr FieldPlace kInternetAddress{0, 42};
inline constexpr FieldPlace kInternetName{42, 32};
inline constexpr FieldPlace kInternetLastUsed{74, kLastUsedWidth};

// The network address list's record; the node's four numbers are signed 16-bit little-endian.
inline constexpr std::size_t kNetworkRecordSize = 73;
inline constexpr FieldPlace kNetworkAlias{0, 26};
inline constexpr FieldPlace kNetworkName{26, 32};
inline constexpr FieldPlace kNetworkZone{58, 2};
inline constexpr FieldPlace kNetworkNet{60, 2};
inline constexpr FieldPlace kNetworkNode{62, 2};
inline constexpr FieldPlace kNetworkPoint{64, 2};
inline constexpr FieldPlace kNetworkFlavour{66, 1};
inline constexpr FieldPlace kNetworkLastUsed{67, kLastUsedWidth};

static_assert(kInternetLastUsed.offset + kLastUsedWidth == kInternetRecordSize);
static_assert(kNetworkLastUsed.offset + kLastUsedWidth == kNetworkRecordSize);

/// The records' fields hold their file bytes (NUL-padded text; the date is six characters).
struct InternetRecord {
  std::array<char, kInternetAddress.width> address{};  // lower case; carries the deleted mark
  std::array<char, kInternetName.width> name{};
  std::array<char, kLastUsedWidth> lastUsed{};
};

struct NetworkRecord {
  std::array<char, kNetworkAlias.width> alias{};  // lower case; carries the deleted mark
  std::array<char, kNetworkName.width> name{};
  int zone = 0;
  int net = 0;
  int node = 0;
  int point = 0;
  char flavour = '\0';  // 'C' crash, 'H' for new entries
  std::array<char, kLastUsedWidth> lastUsed{};
};

inline constexpr const char* kInternetBackupName = "VORKEL-B.LST";
inline constexpr const char* kNetworkBackupName = "VORKEL-B.ADR";

std::array<unsigned char, kInternetRecordSize> EncodeInternetRecord(const InternetRecord& record);
/// The record held by bytes[0..size); bytes beyond size read as 0.
InternetRecord DecodeInternetRecord(const unsigned char* bytes, std::size_t size);
std::array<unsigned char, kNetworkRecordSize> EncodeNetworkRecord(const NetworkRecord& record);
NetworkRecord DecodeNetworkRecord(const unsigned char* bytes, std::size_t size);

/// The record's node as node text (zone:net/node, ".point" unless the point is 0).
std::string NodeText(const NetworkRecord& record);

/// A field whose first byte is NUL is deleted.
template <std::size_t N>
bool IsMarkedDeleted(const std::array<char, N>& field) {
  return field[0] == '\0';
}

/// Puts one NUL in front of the text (the last byte falls off); a deleted field is unchanged.
template <std::size_t N>
void MarkDeleted(std::array<char, N>& field) {
  if (IsMarkedDeleted(field)) return;
  for (std::size_t i = N - 1; i > 0; --i) field[i] = field[i - 1];
  field[0] = '\0';
}

/// Removes the first byte and appends one NUL; a live field is unchanged.
template <std::size_t N>
void Revive(std::array<char, N>& field) {
  if (!IsMarkedDeleted(field)) return;
  for (std::size_t i = 0; i + 1 < N; ++i) field[i] = field[i + 1];
  field[N - 1] = '\0';
}

}  // namespace vorkel::lists
