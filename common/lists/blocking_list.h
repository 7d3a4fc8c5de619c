// The blocking list: names and addresses whose messages are not forwarded.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vorkel::lists {

inline constexpr const char* kBlockingHeader = "NAMES AND/OR ADDRESSES";

/// Lists.BlockingList = "TWITS" followed by every line of file (commas kept), lower-cased,
/// trailing blanks dropped, up to kBlockingCapacity entries in all.  A missing file leaves
/// only "TWITS" (ErrorStatus cleared).
void LoadBlockingList(const std::string& file);

/// Is text, lower-cased, containing one of the entries 1.. before the first empty one?  On a
/// hit the reason, text + "'s Message not forwarded!"; otherwise nullopt.
std::optional<std::string> IsBlocked(const std::string& text);

/// Writes entries (the header line first, as the caller holds it) one per line, CR LF.  The
/// old file stays whole when the write fails.  Sets ErrorStatus.
void WriteBlockingList(const std::string& file, const std::vector<std::string>& entries);

}  // namespace vorkel::lists
