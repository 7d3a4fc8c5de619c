// Converting text between character sets with the C library's iconv, transliterating what the
// target lacks.
#pragma once
#include <iconv.h>

#include <string>
#include <string_view>

#include "common/text/converted_runs.h"

namespace vorkel::text {

/// Does text hold only bytes below 128?
bool IsAscii(std::string_view text);

/// Is text well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF)?
bool IsValidUtf8(std::string_view text);

/// The longest start of UTF-8 text of at most maxBytes bytes that cuts no character in two.
std::string_view WholeUtf8Characters(std::string_view text, std::size_t maxBytes);

/// The charset text undeclared is taken in: "UTF-8" when it is valid UTF-8, else "ISO-8859-1"
/// (every byte a Latin-1 character).
std::string_view GuessedCharset(std::string_view text);

/// One conversion from one charset to another (names as iconv knows them: "CP437", "KOI8-R",
/// "ISO-8859-1", "UTF-8", ...).  A character the target lacks is transliterated ("€" becomes
/// "EUR", "ą" becomes "a") or, failing that, becomes "?"; a byte that is not a character of
/// the source becomes "?" too.  Not copyable: it holds the iconv descriptor.
class CharsetConverter {
 public:
  CharsetConverter(std::string_view from, std::string_view to);
  ~CharsetConverter();
  CharsetConverter(const CharsetConverter&) = delete;
  CharsetConverter& operator=(const CharsetConverter&) = delete;

  /// False when iconv knows one of the two names not.
  bool Usable() const { return descriptor_ != kNone; }
  /// text converted; text as it is when the converter is not usable.
  std::string Convert(std::string_view text);

 private:
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
  iconv_t descriptor_ = kNone;
  bool toUtf8_ = false;
  bool dashToHyphen_ = false;
  bool asciiRuns_ = false;  // both charsets write ASCII as ASCII: only other runs go to iconv
  // With asciiRuns_ both charsets are stateless too, so a run always becomes the same bytes.
  ConvertedRuns runs_;

  /// Appends run (bytes from 128 up only) converted to out, from runs_ when it is kept there.
  void AppendRun(std::string_view run, std::string& out);
  /// Appends text converted by iconv to out.
  void AppendConverted(std::string_view text, std::string& out);
};

/// text converted from `from` to `to` (a converter made for this one call); text from a
/// charset iconv does not know is taken as GuessedCharset says.
std::string ConvertCharset(std::string_view text, std::string_view from, std::string_view to);

}  // namespace vorkel::text
