// Program-wide state of what both gateway directions use: the duplicate histories.
#pragma once

namespace vorkel::shared {

/// Resets the duplicate histories.
void ResetGatewaySharedState();

}  // namespace vorkel::shared
