// Converting the body lines of a text article, with an undeclared charset guessed per line.
#include "gateway/import/body_charset.h"

#include "common/text/ascii_text.h"
#include "gateway/import/fido_charset_text.h"

namespace vorkel::importing {

BodyCharset::BodyCharset(std::string_view declared)
    : fromUtf8_("UTF-8", ImportCharset().iconvName),
      fromLatin1_("ISO-8859-1", ImportCharset().iconvName) {
  if (!declared.empty() && !text::EqualIgnoringCase(declared, "us-ascii"))
    declared_.emplace(declared, ImportCharset().iconvName);
}

std::string_view BodyCharset::Filter(std::string_view line, std::string& scratch) {
  if (text::IsAscii(line)) return line;
  if (declared_ && declared_->Usable()) {
    scratch = declared_->Convert(line);
  } else {
    scratch = text::IsValidUtf8(line) ? fromUtf8_.Convert(line) : fromLatin1_.Convert(line);
  }
  return scratch;
}

}  // namespace vorkel::importing
