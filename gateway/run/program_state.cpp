// Resetting every program-wide value of the gateway, layer by layer.
#include "gateway/run/program_state.h"

#include "common/common_state.h"
#include "gateway/export/export_state.h"
#include "gateway/import/import_state.h"
#include "gateway/shared/shared_state.h"

namespace vorkel::run {

void ResetProgramState() {
  common::ResetCommonState();
  shared::ResetGatewaySharedState();
  importing::ResetImportState();
  exporting::ResetExportState();
}

}  // namespace vorkel::run
