#include "gateway/import/import_state.h"

#include "gateway/import/article_state.h"
#include "gateway/import/duplicate_history.h"

namespace vorkel::importing {

void ResetImportState() {
  Article = {};
  Histories = {};
}

}  // namespace vorkel::importing
