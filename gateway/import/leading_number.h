// The number a text begins with, as the header rules read "LINES:" and "DATE:" values.
#pragma once
#include <cstddef>
#include <string_view>

namespace vorkel::importing {

/// Leading blanks are skipped, then an optional sign and the digits; 0 when the text does
/// not begin with a number.  At most nine digits are read, so the value always fits and a
/// call never costs more than the leading blanks and nine digits (the rules that drop one
/// character at a time call it once per character).
long LeadingNumber(std::string_view text);

}  // namespace vorkel::importing
