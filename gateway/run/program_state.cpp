// Resetting every program-wide value of the gateway, folder by folder.
#include "gateway/run/program_state.h"

#include "common/fidonet/fidonet_state.h"
#include "common/lists/list_state.h"
#include "common/support/support_state.h"
#include "gateway/import/import_state.h"
#include "gateway/shared/shared_state.h"

namespace vorkel::run {

void ResetProgramState() {
  support::ResetSupportState();
  lists::ResetListsState();
  fidonet::ResetFidonetState();
  shared::ResetGatewaySharedState();
  importing::ResetImportState();
}

}  // namespace vorkel::run
