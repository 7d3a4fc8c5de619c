// Readers for the number and attribute-word kinds of configuration values.
#pragma once
#include <cstdint>
#include <string_view>

namespace vorkel::config {

inline constexpr int kSmallestNumber = -32768;
inline constexpr int kLargestNumber = 32767;

/// The leading decimal number of text (leading blanks and tabs skipped; an optional sign,
/// digits, an optional "." and fraction digits; no exponent), rounded to the nearest integer
/// with halves to the even neighbour, then clamped to -32768..32767 so that an oversized value
/// gives the nearest 16-bit number.  Text without a leading number gives 0.
int ReadConfigNumber(std::string_view text);

/// True when text holds something other than blanks and tabs, but no leading number that
/// ReadConfigNumber reads ("two", "-x", "."), so that its 0 is no number the operator wrote.
bool HoldsNoNumber(std::string_view text);

/// Sum, modulo 65536, of the stored-message attribute values of the names in text, which
/// are separated by single blanks and compared exactly ("Pvt", "Csh", ... "Upd"); unknown
/// and empty names add nothing, a name given twice adds twice.
std::uint16_t ReadAttributeWord(std::string_view text);

}  // namespace vorkel::config
