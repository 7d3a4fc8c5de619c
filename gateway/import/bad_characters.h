// The bytes a FidoNet text must not hold: NUL, SOH and STX.
#pragma once
#include <cstring>
#include <string_view>

namespace vorkel::importing {

/// Does text hold character 0, 1 or 2?  (memchr passes many bytes a step; every article's
/// text is tested.)
inline bool HoldsBadCharacter(std::string_view text) {
  if (text.empty()) return false;
  for (const char bad : {'\0', '\1', '\2'})
    if (std::memchr(text.data(), bad, text.size()) != nullptr) return true;
  return false;
}

}  // namespace vorkel::importing
