// The export direction's phases in their order.
#include "gateway/export/export_direction.h"

#include "gateway/export/export_intake.h"
#include "gateway/export/news_job.h"
#include "gateway/export/packet_step.h"
#include "gateway/shared/duplicate_history.h"

namespace vorkel::exporting {

void RunExportDirection() {
  shared::LoadDuplicateHistory();
  TakeUpLeftNewsBatch();
  PacketStep step;
  TakeInPackets(step);
  FinishNewsJob();
}

}  // namespace vorkel::exporting
