// Resetting the export direction's program-wide state.
#include "gateway/export/export_state.h"

namespace vorkel::exporting {

void ResetMessageState() { Message = {}; }

void ResetExportState() {
  ResetMessageState();
  NewsBatch = {};
  EarlierRun = {};
  NetmailRun = {};
}

}  // namespace vorkel::exporting
