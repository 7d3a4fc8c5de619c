// A list editor's row: fixed-width fields from column 3, as every editor lays them out.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vorkel::editors {

struct RowField {
  std::string_view text;
  std::size_t width;     // the text is cut or padded with blanks to it
  std::size_t gapAfter;  // blanks after the field
};

/// A blank, then each field cut or padded to its width, followed by its gap.
std::string FieldRow(std::initializer_list<RowField> fields);

}  // namespace vorkel::editors
