// The sequence number file: the last hexadecimal number used for outbound UUCP file names.
#pragma once
#include <string>

namespace vorkel::lists {

/// The number in file, the last one used: its first line's first field, upper-cased and
/// left-padded to four digits; "0000" for a missing file, and for one that holds no
/// hexadecimal number, which is logged.  ErrorStatus is cleared.
std::string ReadSequenceNumber(const std::string& file);

/// digits counted on by count in hexadecimal, keeping the number of digits (FFFF -> 0000).
std::string CountedOn(std::string digits, int count);

/// Writes digits as file's only line, replacing the file in one step.  Returns the status.
int WriteSequenceNumber(const std::string& file, const std::string& digits);

}  // namespace vorkel::lists
