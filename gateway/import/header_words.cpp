// Decoding encoded words and converting the charset of one header value.
#include "gateway/import/header_words.h"

#include <algorithm>

#include "common/text/charset_conversion.h"
#include "gateway/import/fido_charset_text.h"
#include "gateway/shared/mime_library.h"

namespace vorkel::importing {

using shared::MimeParserOptions;
using shared::TakeLibraryString;

std::string ImportHeaderText(std::string_view value) {
  if (text::IsAscii(value) && value.find("=?") == std::string_view::npos) return std::string(value);
  // The library reads a C string: a NUL would end the value there anyway.
  const std::string terminated(value.substr(0, value.find('\0')));
  std::string decoded =
      TakeLibraryString(g_mime_utils_header_decode_text(MimeParserOptions(), terminated.c_str()));
  // A word that declared a charset it was not in can still leave bytes that are no UTF-8.
  decoded = text::IsValidUtf8(decoded) ? ToFidoCharset(decoded) : ToFidoCharset(decoded, "");
  std::replace_if(
      decoded.begin(), decoded.end(),
      [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }, ' ');
  return decoded;
}

}  // namespace vorkel::importing
