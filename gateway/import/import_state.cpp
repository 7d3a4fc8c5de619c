// Resetting the import direction's program-wide state.
#include "gateway/import/import_state.h"

#include "gateway/import/article_state.h"
#include "gateway/import/fido_charset_text.h"

namespace vorkel::importing {

void ResetImportState() {
  Article = {};
  ImportConverters.Clear();
}

}  // namespace vorkel::importing
