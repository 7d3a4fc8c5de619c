// The FidoNet charsets a setting can name, with what iconv and the CHRS line call them.
#include "common/text/fido_charsets.h"

#include <gtest/gtest.h>

#include "common/text/charset_conversion.h"

namespace vorkel::text {
namespace {

TEST(FidoCharsetsTest, SettingNamesGiveTheirIconvNameAndChrsLine) {
  const struct {
    const char* name;
    const char* iconvName;  // nullptr: no such FidoNet charset
    const char* chrs;
  } kCases[] = {
      {"CP437", "CP437", "CP437 2"},
      {"cp850", "CP850", "CP850 2"},
      {"CP866", "CP866", "CP866 2"},
      {"KOI8-R", "KOI8-R", "KOI8-R 2"},
      {"LATIN-1", "ISO-8859-1", "LATIN-1 2"},
      {"ISO-8859-1", "ISO-8859-1", "LATIN-1 2"},
      {"utf-8", "UTF-8", "UTF-8 4"},
      {"EBCDIC", nullptr, nullptr},
      {"", nullptr, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const FidoCharset* found = FindFidoCharset(c.name);
    if (c.iconvName == nullptr) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->iconvName, c.iconvName);
    EXPECT_EQ(found->chrs, c.chrs);
    // Every name of the table is one iconv can convert into.
    EXPECT_TRUE(CharsetConverter("UTF-8", found->iconvName).Usable());
  }
  EXPECT_EQ(DefaultFidoCharset().name, "CP437");
}

}  // namespace
}  // namespace vorkel::text
