// Header values made safe to write on one header line.
#pragma once
#include <string>
#include <string_view>

namespace vorkel::exporting {

/// value with every control character (0 to 31, 127) replaced by a blank: a CR, LF or any
/// other control byte in a subject, name or origin text can then never end the line and start
/// a header line of its own ("Control: ...", a second "Newsgroups: ...").  Other bytes stay.
std::string CleanHeaderValue(std::string_view value);

/// A cleaned header value in UTF-8 made ASCII: itself when it is ASCII, else RFC 2047
/// encoded words (UTF-8, each at most 75 characters).  EncodedPhrase encodes a display name,
/// whose words may not hold the specials of an address.
std::string EncodedText(std::string_view utf8);
std::string EncodedPhrase(std::string_view utf8);

/// name + ": " + the cleaned value + LF: one header line of an article or mail.
std::string HeaderLine(std::string_view name, std::string_view value);

}  // namespace vorkel::exporting
