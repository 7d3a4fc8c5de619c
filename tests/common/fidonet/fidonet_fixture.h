// The fixture of the FidoNet format tests, and the layout tables they share.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "support/common_test.h"

namespace vorkel::test {

class FidonetTest : public CommonTest {};

/// One field of a record layout table: where it lies and the bytes it must hold.
struct LayoutField {
  const char* field;
  std::size_t offset;
  std::string bytes;
};

/// Checks every field of the table against record (SCOPED_TRACE names the field).
inline void ExpectLayout(std::string_view record, const LayoutField* fields, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(fields[i].field);
    ASSERT_LE(fields[i].offset + fields[i].bytes.size(), record.size());
    EXPECT_EQ(record.substr(fields[i].offset, fields[i].bytes.size()), fields[i].bytes);
  }
}

/// Bytes of a 16-bit little-endian value.
inline std::string Le16(int value) {
  return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

/// text NUL-padded to width.
inline std::string Padded(std::string text, std::size_t width) {
  text.resize(width, '\0');
  return text;
}

}  // namespace vorkel::test
