// Header values made safe to write on one header line.
#include "gateway/export/header_value.h"

#include "common/text/ascii_text.h"
#include "common/text/charset_conversion.h"
#include "gateway/shared/mime_library.h"

namespace vorkel::exporting {

// Replaces byte for byte, so the length stays the same: "Hi", LF, "Control: x" becomes the single
// line "Hi Control: x".
std::string CleanHeaderValue(std::string_view value) {
  std::string clean(value);
  for (char& c : clean) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative, count as below 32 and be
    // blanked.
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) c = ' ';
  }
  return clean;
}

namespace {

std::string Encoded(std::string_view utf8,
                    char* (*encode)(GMimeFormatOptions*, const char*, const char*)) {
  // The cut comes first, because cleaning would turn a NUL into a blank and keep the text behind
  // it.
  const std::string clean = CleanHeaderValue(text::CutAtNul(utf8));
  if (text::IsAscii(clean)) return clean;
  shared::StartMimeLibrary();
  return shared::TakeLibraryString(encode(nullptr, clean.c_str(), "UTF-8"));
}

}  // namespace

std::string EncodedText(std::string_view utf8) {
  return Encoded(utf8, g_mime_utils_header_encode_text);
}

std::string EncodedPhrase(std::string_view utf8) {
  return Encoded(utf8, g_mime_utils_header_encode_phrase);
}

// Only the value is cleaned; name must already be fit for a header line.
std::string HeaderLine(std::string_view name, std::string_view value) {
  std::string line(name);
  line += ": ";
  line += CleanHeaderValue(value);
  line += '\n';
  return line;
}

}  // namespace vorkel::exporting
