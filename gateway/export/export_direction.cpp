// The export direction's phases in their order.
#include "gateway/export/export_direction.h"

#include "common/support/run_end.h"
#include "common/support/status.h"
#include "gateway/export/export_intake.h"
#include "gateway/export/left_mail.h"
#include "gateway/export/news_job.h"
#include "gateway/export/packet_step.h"
#include "gateway/export/stored_netmail.h"
#include "gateway/shared/duplicate_history.h"

namespace vorkel::exporting {

void RunExportDirection() {
  shared::LoadDuplicateHistory();
  TakeUpLeftNewsBatch();
  TakeUpLeftMail();
  PacketStep step;
  try {
    ExportStoredNetmail();
    TakeInPackets(step);
  } catch (const support::RunEnded&) {
    // Why the run ends stays its final message and log line.
    const std::string message = support::Status.StatusMessage;
    const std::string logLine = support::Status.PendingLogLine;
    FinishNewsJob();
    CloseMailJournal();
    support::Status.StatusMessage = message;
    support::Status.PendingLogLine = logLine;
    throw;
  }
  FinishNewsJob();
  CloseMailJournal();
}

}  // namespace vorkel::exporting
