// Reading the CHRS line of an exported message and converting its text to UTF-8.
#include "gateway/export/internet_charset.h"

#include "common/support/settings.h"
#include "common/text/fido_charsets.h"

namespace vorkel::exporting {

bool ExportsUtf8() { return support::Cfg.InternetCharset == "UTF-8"; }

std::string MessageCharset(std::string_view fidoText) {
  for (const std::string_view mark : {"\x01"
                                      "CHRS:",
                                      "\x01"
                                      "CHARSET:"}) {
    const std::size_t at = fidoText.find(mark);
    if (at == std::string_view::npos) continue;
    std::string_view value = fidoText.substr(at + mark.size());
    value = value.substr(0, value.find_first_of("\r\n"));
    if (const text::FidoCharset* charset = text::FindChrsCharset(value))
      return std::string(charset->iconvName);
  }
  return std::string(text::DefaultFidoCharset().iconvName);
}

std::string ToUtf8(std::string_view text, std::string_view charset) {
  return ExportConverters.Convert(text, charset, "UTF-8");
}

}  // namespace vorkel::exporting
