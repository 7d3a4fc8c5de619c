// The key table of VORKEL.CFG: which setting each six-character key sets, and how.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "common/support/settings.h"
#include "common/support/status.h"

namespace vorkel::config {

enum class SettingKind {
  kSound,          // SoundLevel 0.0 when the value holds "NO" in any case; never turned on
  kText,           // the plain value
  kTextUpper,      // the plain value upper-cased
  kTextFirst40,    // the first 40 bytes of the plain value
  kFileName,       // the plain value as a host path (a file setting, or a path with a pattern)
  kDirectory,      // the directory form as a host path: empty, or ending in "/"
  kNumber,         // ReadConfigNumber
  kYesFlag,        // set when the value holds "YES" in any case; never cleared
  kYesNoSwitch,    // on exactly when the value holds "YES" in any case
  kAttributeWord,  // ReadAttributeWord
};

using SettingMember =
    std::variant<std::monostate, std::string support::Settings::*, int support::Settings::*,
                 bool support::Settings::*, std::uint16_t support::Settings::*>;

struct KeyRow {
  std::string_view key;  // six characters exactly, compared case and blanks included
  SettingKind kind;
  SettingMember member;  // empty for kSound, whose value lives in the run state
};

/// Every key in the order a line is tested against them.
std::span<const KeyRow> ConfigKeyTable();

/// Sets the setting named by line's first six characters as its kind says (Cfg, or
/// Status.SoundLevel for "Sound "); path values are converted with the drive table of
/// platform::Use().  A line that is shorter than a key or matches no key changes nothing.
void ApplyConfigLine(std::string_view line);

}  // namespace vorkel::config
