// The sequence number file: the last hexadecimal number used for outbound UUCP file names.
#pragma once
#include <string>

namespace vorkel::lists {

/// Reads the number in file (missing: "0000"; not hexadecimal: "0000", logged), left-pads it
/// to four digits, adds one in hexadecimal keeping the number of digits (FFFF -> 0000), writes
/// it as the file's only line and replaces the first "*" of pattern with it.  ErrorStatus is
/// cleared.
void NextSequenceNumber(const std::string& file, std::string& pattern);

}  // namespace vorkel::lists
