// The control lines (character 1 first) that a FidoNet text carries and an Internet reader
// does not want: routing lines anywhere, and the control lines at the head of the text.
#pragma once
#include <string>
#include <string_view>

namespace vorkel::exporting {

/// Removes the first 50 routing lines, in text order: each runs from a character 1 followed
/// by "Via" through the next CR (the end of the text counts as one); a line that a removal
/// joins together counts as well.  Trims the text when it removed one.  One pass.
void RemoveRoutingLines(std::string& text);

/// While a character 1 lies within the first 99 characters, removes the line from it through
/// the next CR (or the end of the text) and trims the text; control lines further down stay.
/// One pass.
void RemoveHeadControlLines(std::string& text);

/// What follows the first occurrence of mark (character 1 and a keyword, "\x01MSGID: ") in
/// text, up to the next CR or LF; empty without one.
std::string_view ControlLineValue(std::string_view text, std::string_view mark);

}  // namespace vorkel::exporting
