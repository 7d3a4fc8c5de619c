// Body lines of a text article converted one by one into the FidoNet charset.
#pragma once
#include <string>
#include <string_view>

#include "common/text/charset_conversion.h"
#include "gateway/import/article_reader.h"

namespace vorkel::importing {

/// Converts each line that holds a byte above 127 from the declared charset, or, when none
/// is declared or iconv does not know it, from UTF-8 when the line is valid UTF-8 and else
/// from Latin-1, into the FidoCharset setting's charset.  Lines of ASCII pass unchanged.
/// Uses the kept converters of ImportConverters, which must outlive it.
class BodyCharset : public LineFilter {
 public:
  explicit BodyCharset(std::string_view declared);
  std::string_view Filter(std::string_view line, std::string& scratch) override;

 private:
  std::string declared_;  // empty: none, or none iconv knows
};

}  // namespace vorkel::importing
