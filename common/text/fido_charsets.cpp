// The table of FidoNet charsets: setting names, iconv names and CHRS identifiers with levels.
#include "common/text/fido_charsets.h"

#include "common/text/ascii_text.h"

namespace vorkel::text {

namespace {

// CP437 has to stay first: IBMPC and the default both take entry 0 by its position.
constexpr FidoCharset kCharsets[] = {
    {"CP437", "CP437", "CP437 2"},          {"CP850", "CP850", "CP850 2"},
    {"CP866", "CP866", "CP866 2"},          {"KOI8-R", "KOI8-R", "KOI8-R 2"},
    {"LATIN-1", "ISO-8859-1", "LATIN-1 2"}, {"UTF-8", "UTF-8", "UTF-8 4"},
};

}  // namespace

const FidoCharset* FindFidoCharset(std::string_view name) {
  // The other name is swapped for the table's own before the search, since the loop compares only
  // the name column.
  if (EqualIgnoringCase(name, "ISO-8859-1")) name = "LATIN-1";
  for (const FidoCharset& charset : kCharsets)
    if (EqualIgnoringCase(charset.name, name)) return &charset;
  return nullptr;
}

const FidoCharset* FindChrsCharset(std::string_view chrsValue) {
  std::string_view identifier = TrimmedBlanks(chrsValue);
  // Blanks are trimmed first, or a leading one would leave the identifier empty. "CP850 2" gives
  // "CP850"; a value without a level is taken whole.
  identifier = identifier.substr(0, identifier.find(' '));
  if (EqualIgnoringCase(identifier, "IBMPC")) return &kCharsets[0];
  for (const FidoCharset& charset : kCharsets) {
    // The level is cut off here too, so a line declaring another level still matches.
    const std::string_view own = charset.chrs.substr(0, charset.chrs.find(' '));
    if (EqualIgnoringCase(own, identifier)) return &charset;
  }
  return nullptr;
}

const FidoCharset& DefaultFidoCharset() { return kCharsets[0]; }

}  // namespace vorkel::text
