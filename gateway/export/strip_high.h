// The characters a news or mail reader cannot show, made plain: control characters, and the
// PC's code page 437 characters under the StripHigh setting.
#pragma once
#include <string>
#include <string_view>

namespace vorkel::exporting {

/// The plain text code (128..255) becomes under StripHigh: "." for 250, "*" for 249, "d"
/// for 248, "|" for 179 and 186, "-" for 196 and 205, LF for 141, "+" for the other codes
/// 180..218, "*" for 176..178, "#" for 219..223; an accented letter its plain letter (ü "u",
/// Ä "A", ß "ss"), every other code a printable ASCII substitute of 1 to 3 characters.
/// Codes below 128 give themselves.
std::string_view HighSubstitute(unsigned char code);

/// Every character 0..31 other than TAB, LF and CR becomes "*"; when stripHigh, every
/// character 128..255 becomes its HighSubstitute; all in one pass through a 256-entry table
/// (a second one only when a substitute is longer than its character).
void ReplaceUnprintable(std::string& text, bool stripHigh);

}  // namespace vorkel::exporting
