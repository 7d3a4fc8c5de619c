// Laying out a list editor's row.
#include "utility/editors/row_text.h"

namespace vorkel::editors {

std::string FieldRow(std::initializer_list<RowField> fields) {
  std::string row = " ";
  for (const RowField& field : fields) {
    const std::string_view shown = field.text.substr(0, field.width);
    row += shown;
    row.append(field.width - shown.size() + field.gapAfter, ' ');
  }
  return row;
}

}  // namespace vorkel::editors
