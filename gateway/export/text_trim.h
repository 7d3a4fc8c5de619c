// The trim every step of the conversion and the address lines applies to a message text.
#pragma once
#include <string>

namespace vorkel::exporting {

/// What the trim removes at the start of a text: LF, CR and NUL.
constexpr bool IsLeadingJunk(char c) { return c == '\n' || c == '\r' || c == '\0'; }

/// Removes leading LF, CR and NUL and trailing LF, CR, blank and NUL characters, until the
/// first and the last character are none of these (a text of nothing else becomes empty).
void TrimMessageText(std::string& text);

}  // namespace vorkel::exporting
