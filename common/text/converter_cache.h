// Charset converters kept open for a run, since opening one can cost more than its work.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/charset_conversion.h"

namespace vorkel::text {

/// Opening a converter loads the C library's conversion module and closing the last one
/// unloads it again, which costs more than converting a whole article; the cache keeps each
/// pair of charsets it met open.  Names are compared without case.
class ConverterCache {
 public:
  static constexpr std::size_t kCapacity = 32;

  /// The kept converter from `from` to `to` (opened at its first use, usable or not), or
  /// nullptr when kCapacity others are kept already.  Valid until Clear.
  CharsetConverter* Find(std::string_view from, std::string_view to);
  bool Full() const { return entries_.size() >= kCapacity; }
  /// Closes every kept converter; none may be in use.
  void Clear() { entries_.clear(); }

  /// text converted as ConvertCharset does, with the kept converters where there is room.
  std::string Convert(std::string_view text, std::string_view from, std::string_view to);

 private:
  struct Entry {
    std::string from, to;
    std::unique_ptr<CharsetConverter> converter;
  };
  std::vector<Entry> entries_;
};

}  // namespace vorkel::text
