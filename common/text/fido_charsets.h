// The character sets a FidoNet message can declare with its CHRS control line.
#pragma once
#include <string_view>

namespace vorkel::text {

struct FidoCharset {
  std::string_view name;       // as the FidoCharset setting names it, upper case
  std::string_view iconvName;  // as iconv knows it
  std::string_view chrs;       // the CHRS line's value: identifier, blank, level
};

/// The charset the setting value names ("CP437", "CP850", "CP866", "KOI8-R", "LATIN-1" or its
/// other name "ISO-8859-1", "UTF-8"), compared without case; nullptr for any other value.
const FidoCharset* FindFidoCharset(std::string_view name);

/// The charset a CHRS line's value declares: its identifier (the text before the blank
/// and level) as the table writes it, or IBMPC for CP437, compared without case; nullptr
/// for any other ("CHRS: CP850 2" gives CP850).
const FidoCharset* FindChrsCharset(std::string_view chrsValue);

/// The default FidoNet charset, code page 437.
const FidoCharset& DefaultFidoCharset();

}  // namespace vorkel::text
