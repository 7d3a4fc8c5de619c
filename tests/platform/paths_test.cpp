// Drive table and PC path values to host paths.
#include "platform/paths.h"

#include <gtest/gtest.h>

namespace vorkel::platform {
namespace {

// Parses the text form of the drive table, then uses such tables to turn PC paths into host paths.
TEST(PathsTest, ParsesDriveTableAndSkipsMalformedEntries) {
  // Blanks are trimmed and letters raised to upper case. Entries with no path, no equals sign or a
  // digit for a drive are dropped without harming their neighbours.
  DriveTable drives = ParseDriveTable(" c=/srv/fido/c ; D=/mnt/d;;E=;9=/x;F/bad;G= /g/ ");
  DriveTable expected{{'C', "/srv/fido/c"}, {'D', "/mnt/d"}, {'G', "/g/"}};
  EXPECT_EQ(drives, expected);
}

TEST(PathsTest, ConvertsSeparatorsAndMappedDrives) {
  // D ends in a slash and C does not, yet the joined path has exactly one. An unmapped drive keeps
  // its letter, and names keep their case.
  DriveTable drives{{'C', "/srv/fido/c"}, {'D', "/mnt/d/"}, {'R', "/"}};
  const struct {
    const char* value;
    const char* host;
  } kCases[] = {
      {"C:\\GATE\\", "/srv/fido/c/GATE/"},
      {"c:\\gate\\VORKEL.CFG", "/srv/fido/c/gate/VORKEL.CFG"},
      {"D:\\IN\\", "/mnt/d/IN/"},
      {"C:\\", "/srv/fido/c/"},
      {"C:", "/srv/fido/c/"},
      {"C:NAME", "/srv/fido/c/NAME"},
      {"R:\\TMP\\", "/TMP/"},
      {"E:\\NOT\\MAPPED", "E:/NOT/MAPPED"},
      {"SUB\\DIR\\", "SUB/DIR/"},
      {"/already/host", "/already/host"},
      {"", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ToHostPath(c.value, drives), c.host);
  }
}

}  // namespace
}  // namespace vorkel::platform
