// The bytes a FidoNet text must not hold: NUL, SOH and STX.
#pragma once
#include <algorithm>
#include <string_view>

namespace vorkel::importing {

/// Does text hold character 0, 1 or 2?
inline bool HoldsBadCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= 2; });
}

}  // namespace vorkel::importing
