// The export direction's phases in their order.
#include "gateway/export/export_direction.h"

#include "common/support/run_end.h"
#include "gateway/export/export_intake.h"
#include "gateway/export/job_numbers.h"
#include "gateway/export/left_mail.h"
#include "gateway/export/netmail_road.h"
#include "gateway/export/news_batch.h"
#include "gateway/export/news_job.h"
#include "gateway/export/packet_step.h"
#include "gateway/export/stored_netmail.h"
#include "gateway/shared/duplicate_history.h"

namespace vorkel::exporting {

void RunExportDirection() {
  try {
    shared::LoadDuplicateHistory();
    TakeUpLeftNewsBatch();
    TakeUpLeftMail();
    PacketStep step;
    ExportStoredNetmail();
    TakeInPackets(step);
    FinishNewsJob();
    CloseMailJournal();
  } catch (const support::RunEnded&) {
    // Articles not yet in the batch are not passed: the history saved at the end of the run
    // must not hold them, or the next run would take them for duplicates.
    TakeBackPendingArticles();
    // A run ended by a failure gives its numbers back as well: only a kill skips them.
    ReturnUnusedJobNumbers();
    throw;
  }
  ReturnUnusedJobNumbers();
  NoteMailJobs();
}

}  // namespace vorkel::exporting
