// The Date header value of an exported message, from its FidoNet date-time field.
#pragma once
#include <string>
#include <string_view>

namespace vorkel::exporting {

/// dateField in FidoNet form "dd Mon yy  hh:mm:ss" (cut at its first NUL here) gives
/// weekday + ", " + its first 9 characters + the 9 from its 11th + " Loc", for example
/// "Wed, 21 Dec 94 13:45:00 Loc".  The weekday ("Mon" to "Sun") is that of the field's day,
/// month name and two-digit year; a shorter field gives what it holds.
std::string NewsDateValue(std::string_view dateField);

}  // namespace vorkel::exporting
