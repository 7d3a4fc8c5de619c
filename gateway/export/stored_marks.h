// Marking a stored netmail message by its attribute word in place.
#pragma once
#include <cstdint>
#include <string>

namespace vorkel::exporting {

/// The attribute word of the stored message: Sent is added after export; an answered one
/// gets Orphan and Hold, one left for the sysop Received, Sent and Hold.
inline constexpr std::uint16_t kSentAttribute = 8;
inline constexpr std::uint16_t kLocalActionAttributes = 524;

/// Writes word as the attribute word (offset 186) of the stored message at path, nothing
/// else of the file changing.  53 when path holds no whole header (no file is made); 55 when
/// another program holds the file.  Sets ErrorStatus.
int SetStoredAttributes(const std::string& path, std::uint16_t word);

}  // namespace vorkel::exporting
