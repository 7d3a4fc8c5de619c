// The archivers the gateway runs for bundles: per Archiver setting, how to pack and unpack.
#pragma once
#include <span>
#include <string_view>

namespace vorkel::support {

/// Command prefixes, each ending with one blank: pack is followed by the bundle, a blank and
/// the packet; unpack by the bundle, a blank and the target directory.
struct ArchiverCommands {
  std::string_view setting;  // the Archiver value in upper case, compared in any case
  std::string_view pack;
  std::string_view unpack;
};

/// The row whose setting equals setting in any case ("zip" is ZIP); nullptr for any other value,
/// empty included.
const ArchiverCommands* FindArchiver(std::string_view setting);

/// The pack prefix of setting ("ZIP": "PKZIP -ex "); empty when setting names no archiver.
std::string_view PackCommand(std::string_view setting);

/// The unpack prefix of setting, an empty setting unpacking as "ZIP" ("PKUNZIP "); empty when
/// setting names no archiver.
std::string_view UnpackCommand(std::string_view setting);

/// The unpack prefixes to try in turn when a command left the target's file count unchanged.
std::span<const std::string_view> UnpackFallbackOrder();

}  // namespace vorkel::support
