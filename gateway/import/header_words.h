// Header values of an imported article as FidoNet text: encoded words decoded, charset converted.
#pragma once
#include <string>
#include <string_view>

namespace vorkel::importing {

/// value as FidoNet text: its RFC 2047 encoded words decoded (each from its own charset),
/// 8-bit text outside them read as UTF-8 when valid, else Latin-1, and all of it converted to
/// the FidoCharset setting's charset; control characters a decoded word brought become
/// blanks.  A value of ASCII only that holds no "=?" comes back as it is.
std::string ImportHeaderText(std::string_view value);

}  // namespace vorkel::importing
