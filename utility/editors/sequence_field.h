// The sequence number as its editor reads and checks it.
#pragma once
#include <optional>
#include <string>

namespace vorkel::editors {

/// The first field of the file's first line, blanks around it dropped; "" when the file is
/// missing or unreadable.
std::string ReadSequenceField(const std::string& path);

/// typed upper-cased and padded on the left with "0" to four digits, when every character is
/// a hexadecimal digit (an empty text passes); nullopt otherwise.
std::optional<std::string> AcceptedSequenceNumber(const std::string& typed);

}  // namespace vorkel::editors
