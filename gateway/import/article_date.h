// The "DATE:" value of an article as the FidoNet date-time field.
#pragma once
#include <array>
#include <string_view>

namespace vorkel::importing {

/// "Mon, 12 Sep 94 10:20:30 GMT" and "5 Sep 1994 08:01:02 -0400" give "12 Sep 94  10:20:30"
/// and "05 Sep 94  08:01:02": the day (left-padded with "0" to two digits), the month's
/// first three characters, the year's last two digits, two blanks and the eight characters
/// from two before the first ":"; the zone is ignored.  The field is cut to 19 characters
/// and NUL-padded, so it always holds a NUL.  A value without ":" has no time.
std::array<char, 20> ParseArticleDate(std::string_view value);

}  // namespace vorkel::importing
