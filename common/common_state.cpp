// Resetting the common folders' state, folder by folder.
#include "common/common_state.h"

#include "common/fidonet/fidonet_state.h"
#include "common/lists/list_state.h"
#include "common/support/support_state.h"

namespace vorkel::common {

void ResetCommonState() {
  support::ResetSupportState();
  lists::ResetListsState();
  fidonet::ResetFidonetState();
}

}  // namespace vorkel::common
