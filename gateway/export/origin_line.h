// The origin line: the organisation it names, the sender's address in it, and the end of
// the text it marks.
#pragma once
#include <string>

#include "common/fidonet/msg_header.h"

namespace vorkel::exporting {

inline constexpr const char* kDamagedOrigin = "< Message Origin line is damaged! >";

/// Finds the last origin marker (" * Origin:" after an LF, or after a CR when no LF-marker
/// follows the search point; one counts when a CR follows it), cuts the text before the
/// line end in front of it and drops the trailing blanks.  Returns the organisation: the
/// marker line's rest up to its CR, leading blanks dropped.  One shorter than 81 characters
/// gives its address (the text after the last "(", trailing ")" dropped) to header's origin
/// when its value is not 0, the point only when it holds a "."; a longer one sets and shows
/// StatusMessage kDamagedOrigin and gives "".  Without a marker: "" and the text unchanged.
std::string TakeOriginLine(std::string& text, fidonet::MsgHeader& header);

}  // namespace vorkel::exporting
