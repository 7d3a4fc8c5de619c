// Resetting the state both gateway directions share.
#include "gateway/shared/shared_state.h"

#include "gateway/shared/duplicate_history.h"

namespace vorkel::shared {

void ResetGatewaySharedState() { Histories = {}; }

}  // namespace vorkel::shared
