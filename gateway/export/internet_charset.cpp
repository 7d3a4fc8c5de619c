// Reading the CHRS line of an exported message and converting its text to UTF-8.
#include "gateway/export/internet_charset.h"

#include "common/support/settings.h"
#include "common/text/fido_charsets.h"
#include "gateway/export/control_lines.h"

namespace vorkel::exporting {

bool ExportsUtf8() { return support::Cfg.InternetCharset == "UTF-8"; }

// CHRS is tried before CHARSET and wins when both name a known charset; an unknown CHRS value
// still lets CHARSET decide.
std::string MessageCharset(std::string_view fidoText) {
  // The literals are split because C is a hexadecimal digit: written together, "\x01C" would be
  // read as one longer escape.
  for (const std::string_view mark : {"\x01"
                                      "CHRS:",
                                      "\x01"
                                      "CHARSET:"}) {
    if (const text::FidoCharset* charset = text::FindChrsCharset(ControlLineValue(fidoText, mark)))
      return std::string(charset->iconvName);
  }
  return std::string(text::DefaultFidoCharset().iconvName);
}

// Converters come from the shared ExportConverters cache, which ResetExportState clears.
std::string ToUtf8(std::string_view text, std::string_view charset) {
  return ExportConverters.Convert(text, charset, "UTF-8");
}

}  // namespace vorkel::exporting
