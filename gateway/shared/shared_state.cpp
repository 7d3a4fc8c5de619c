// Resetting the state both gateway directions share.
#include "gateway/shared/shared_state.h"

#include "gateway/shared/duplicate_history.h"
#include "gateway/shared/gateway_run.h"
#include "gateway/shared/run_summary.h"

namespace vorkel::shared {

void ResetGatewaySharedState() {
  Gateway = {};
  Histories = {};
  RunSummary = {};
}

}  // namespace vorkel::shared
