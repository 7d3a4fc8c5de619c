// Converting the body lines of a text article, with an undeclared charset guessed per line.
#include "gateway/import/body_charset.h"

#include "common/text/ascii_text.h"
#include "gateway/import/fido_charset_text.h"

namespace vorkel::importing {

BodyCharset::BodyCharset(std::string_view declared) : declared_(declared) {
  if (text::EqualIgnoringCase(declared_, "us-ascii")) declared_.clear();
}

std::string_view BodyCharset::Filter(std::string_view line, std::string& scratch) {
  if (text::IsAscii(line)) return line;
  scratch = ToFidoCharset(line, declared_);
  return scratch;
}

}  // namespace vorkel::importing
