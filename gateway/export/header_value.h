// Header values made safe to write on one header line.
#pragma once
#include <string>
#include <string_view>

namespace vorkel::exporting {

/// value with every control character (0 to 31, 127) replaced by a blank: a CR, LF or any
/// other control byte in a subject, name or origin text can then never end the line and start
/// a header line of its own ("Control: ...", a second "Newsgroups: ...").  Other bytes stay.
std::string CleanHeaderValue(std::string_view value);

/// name + ": " + the cleaned value + LF: one header line of an article or mail.
std::string HeaderLine(std::string_view name, std::string_view value);

}  // namespace vorkel::exporting
