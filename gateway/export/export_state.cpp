// Resetting the export direction's program-wide state.
#include "gateway/export/export_state.h"
#include "gateway/export/internet_charset.h"

namespace vorkel::exporting {

void ResetMessageState() { Message = {}; }

void ResetExportState() {
  ResetMessageState();
  NewsBatch = {};
  EarlierRun = {};
  NetmailRun = {};
  JobNumbers = {};
  SpoolNames = {};
  ExportConverters.Clear();
}

}  // namespace vorkel::exporting
