// The end-of-run step.
#include "gateway/run/end_of_run.h"

#include <string>

#include "common/lists/address_list_cache.h"
#include "common/support/abort_check.h"
#include "common/support/console.h"
#include "common/support/kept_files.h"
#include "common/support/screen_rows.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/run/screen_layout.h"
#include "gateway/shared/duplicate_history.h"
#include "gateway/shared/gateway_run.h"
#include "gateway/shared/run_summary.h"
#include "platform/platform.h"

namespace vorkel::run {

using support::Cfg;
using support::Status;

// Finishes a run by writing the address lists, duplicate history and last log lines, closing the
// kept files, and then drawing one of three endings: the final message, the run summary, or a
// pause and an empty screen. The message comes first, so a run that has both shows the message and
// leaves the summary to the log. All three endings share the cursor placement and refresh at the
// bottom.
void EndOfRun() {
  support::DisableAbortCheck();
  // Saving and logging clear StatusMessage; the final message must survive them.
  const std::string message = Status.StatusMessage;
  lists::FlushAddressLists();
  shared::SaveDuplicateHistory();
  // Logged before the summary so that the log keeps the order of events.
  if (!Status.PendingLogLine.empty()) support::LogLine(Status.PendingLogLine, Cfg.LogLevel);
  const std::string summary =
      shared::RunSummaryLine(shared::Gateway.RunFido ? "messages" : "articles");
  if (!summary.empty()) {
    // LogLine gets a copy, which keeps summary intact for the screen below.
    std::string line = summary;
    support::LogLine(line, Cfg.LogLevel);
  }
  // Put back after the last LogLine call, because the choice of ending below tests it.
  Status.StatusMessage = message;
  support::CloseKeptFiles();

  if (!Status.StatusMessage.empty()) {
    support::ClearRows(support::ConsoleWidth(), support::kActivityRow, support::kMemoryRow,
                       support::kColourNormal);
    Cfg.FlashOff = true;
    support::ShowStatus(Cfg.FlashOff, Status.StatusMessage, support::kStatusRow, Status.SoundLevel,
                        support::kColourError);
  } else if (!summary.empty()) {
    // A run that did something leaves what it did on the screen.
    support::ClearRows(support::ConsoleWidth(), support::kActivityRow, support::kMemoryRow,
                       support::kColourNormal);
    // Cut to the console width to stay on one row: on 80 columns, a summary of 95 characters shows
    // its first 80.
    support::PrintAt(support::kStatusRow, 1, summary.substr(0, support::ConsoleWidth()),
                     support::kColourNormal);
  } else {
    support::PauseForScreen(3.0);
    ClearScreen(support::kColourNormal);
  }
  platform::TextScreen& screen = *platform::Use().screen;
  support::UseColour(support::kColourNormal);
  screen.Locate(support::kStatusRow, 1);
  screen.ShowCursor(true);
  support::RefreshScreen();
}

}  // namespace vorkel::run
