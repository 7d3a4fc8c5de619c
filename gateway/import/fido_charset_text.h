// Text converted into the FidoNet charset that the FidoCharset setting names.
#pragma once
#include <string>
#include <string_view>

#include "common/text/converter_cache.h"
#include "common/text/fido_charsets.h"

namespace vorkel::importing {

/// The converters the import keeps for its run (cleared between articles once full).
inline text::ConverterCache ImportConverters;

/// The charset of the FidoCharset setting (CP437 for a name the table lacks).
const text::FidoCharset& ImportCharset();

/// The start of FidoNet text that fits a field of maxBytes: with the UTF-8 setting whole
/// characters only, so that no field ends in half of one; else the first maxBytes.
std::string_view FittingField(std::string_view text, std::size_t maxBytes);

/// text converted from UTF-8 to the FidoCharset setting's charset.
std::string ToFidoCharset(std::string_view utf8);

/// text converted from `charset` (empty or unknown to iconv: UTF-8 when valid, else Latin-1)
/// to the FidoCharset setting's charset.
std::string ToFidoCharset(std::string_view text, std::string_view charset);

}  // namespace vorkel::importing
