// The archiver table: the exact command prefixes per setting, and the unpack fallback order.
#include "common/support/archivers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/ascii_text.h"

namespace vorkel::support {
namespace {

TEST(ArchiversTest, EachSettingPacksAndUnpacksWithItsOwnPrefix) {
  const struct {
    const char* setting;
    const char* pack;  // "" when packing does not know the setting
    const char* unpack;
  } kCases[] = {
      {"ZIP", "PKZIP -ex ", "PKUNZIP "},
      {"ARJ", "ARJ a -u -y ", "ARJ e "},
      {"LHA", "LHA a /m /o ", "LHA e -n "},
      {"LZH", "LHA a /m /o ", "LHA e -n "},
      {"PAK", "PAK a /c /st /wn ", "PAK /e "},
      {"ARC", "PAK a /c /st /wm ", "PAK /e "},  // ARC and PAK differ in packing only
      {"", "", "PKUNZIP "},                     // no archiver: nothing packed, ZIP assumed inbound
      {"zip", "PKZIP -ex ", "PKUNZIP "},        // in any case
      {"Lzh", "LHA a /m /o ", "LHA e -n "},
      {"arc", "PAK a /c /st /wm ", "PAK /e "},
      {"ZIP ", "", ""},
      {"ARCE", "", ""},  // an unpacker of the fallback order only
      {"RAR", "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.setting);
    EXPECT_EQ(PackCommand(c.setting), c.pack);
    EXPECT_EQ(UnpackCommand(c.setting), c.unpack);
    const ArchiverCommands* row = FindArchiver(c.setting);
    ASSERT_EQ(row != nullptr, *c.pack != '\0');
    if (row != nullptr) {
      EXPECT_EQ(row->setting, text::UpperCased(c.setting));
    }
  }
}

TEST(ArchiversTest, UnpackFallbackTriesEveryUnpackerOnceInItsOrder) {
  const std::vector<std::string> expected{"PAK /e ", "ARJ e ", "LHA e -n ", "PKUNZIP ", "ARCE "};
  const auto order = UnpackFallbackOrder();
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.end()), expected);
}

}  // namespace
}  // namespace vorkel::support
