// Conversions into the FidoNet charset of the import.
#include "gateway/import/fido_charset_text.h"

#include "common/support/settings.h"
#include "common/text/ascii_text.h"
#include "common/text/charset_conversion.h"

namespace vorkel::importing {

// Looks the setting up on each call, so a changed setting takes effect at once; the conversions
// below all take their target charset from here.
const text::FidoCharset& ImportCharset() {
  const text::FidoCharset* charset = text::FindFidoCharset(support::Cfg.FidoCharset);
  return charset != nullptr ? *charset : text::DefaultFidoCharset();
}

// Text shorter than maxBytes comes back whole. The result is a view into text and must not outlive
// it.
std::string_view FittingField(std::string_view text, std::size_t maxBytes) {
  if (ImportCharset().name == "UTF-8") return text::WholeUtf8Characters(text, maxBytes);
  return text.substr(0, maxBytes);
}

std::string ToFidoCharset(std::string_view utf8) {
  return ImportConverters.Convert(utf8, "UTF-8", ImportCharset().iconvName);
}

// A declared charset other than us-ascii is used as given; only the undeclared case is guessed
// from the bytes.
std::string ToFidoCharset(std::string_view text, std::string_view charset) {
  // 8-bit text labelled ASCII is text whose charset nobody declared.
  if (charset.empty() || text::EqualIgnoringCase(charset, "us-ascii"))
    charset = text::GuessedCharset(text);
  return ImportConverters.Convert(text, charset, ImportCharset().iconvName);
}

}  // namespace vorkel::importing
