// Exported text in the Internet charset of the InternetCharset setting: what the FidoNet
// message's bytes mean, and UTF-8 made of them.
#pragma once
#include <string>
#include <string_view>

#include "common/text/converter_cache.h"

namespace vorkel::exporting {

/// The converters the export keeps for its run.
inline text::ConverterCache ExportConverters;

/// Is the InternetCharset setting UTF-8 (text and header values converted, MIME header
/// lines written, StripHigh not applied)?
bool ExportsUtf8();

/// The iconv name of the charset a FidoNet text's CHRS (or CHARSET) control line declares;
/// "CP437" when it has none or names one the table lacks.
std::string MessageCharset(std::string_view fidoText);

/// text converted from charset (an iconv name) to UTF-8.
std::string ToUtf8(std::string_view text, std::string_view charset);

}  // namespace vorkel::exporting
