// Resetting the import direction's program-wide state.
#include "gateway/import/import_state.h"

#include "gateway/import/article_state.h"

namespace vorkel::importing {

void ResetImportState() { Article = {}; }

}  // namespace vorkel::importing
