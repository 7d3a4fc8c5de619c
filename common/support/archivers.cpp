// The archiver table and the order of unpackers tried on a bundle of unknown kind.
#include "common/support/archivers.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "common/text/ascii_text.h"

namespace vorkel::support {
namespace {

constexpr ArchiverCommands kArchivers[] = {
    {"ARC", "PAK a /c /st /wm ", "PAK /e "}, {"PAK", "PAK a /c /st /wn ", "PAK /e "},
    {"ARJ", "ARJ a -u -y ", "ARJ e "},       {"LHA", "LHA a /m /o ", "LHA e -n "},
    {"LZH", "LHA a /m /o ", "LHA e -n "},    {"ZIP", "PKZIP -ex ", "PKUNZIP "}};

// The last resort, ARCE, belongs to no setting.
constexpr std::array<std::string_view, 5> kUnpackFallbackOrder = {"PAK /e ", "ARJ e ", "LHA e -n ",
                                                                  "PKUNZIP ", "ARCE "};

// An empty Archiver setting unpacks as ZIP.
constexpr std::string_view kDefaultUnpackSetting = "ZIP";

}  // namespace

const ArchiverCommands* FindArchiver(std::string_view setting) {
  const auto* found = std::find_if(
      std::begin(kArchivers), std::end(kArchivers),
      [&](const ArchiverCommands& c) { return text::EqualIgnoringCase(c.setting, setting); });
  return found == std::end(kArchivers) ? nullptr : found;
}

std::string_view PackCommand(std::string_view setting) {
  const ArchiverCommands* archiver = FindArchiver(setting);
  return archiver == nullptr ? std::string_view() : archiver->pack;
}

std::string_view UnpackCommand(std::string_view setting) {
  const ArchiverCommands* archiver =
      FindArchiver(setting.empty() ? kDefaultUnpackSetting : setting);
  return archiver == nullptr ? std::string_view() : archiver->unpack;
}

std::span<const std::string_view> UnpackFallbackOrder() { return kUnpackFallbackOrder; }

}  // namespace vorkel::support
