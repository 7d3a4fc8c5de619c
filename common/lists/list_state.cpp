// Resetting the loaded lists and the address lists' cached bytes.
#include "common/lists/list_state.h"

namespace vorkel::lists {

void ResetListsState() { Lists = {}; }

}  // namespace vorkel::lists
