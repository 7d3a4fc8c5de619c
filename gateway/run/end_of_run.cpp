// The end-of-run step.
#include "gateway/run/end_of_run.h"

#include <string>

#include "common/support/abort_check.h"
#include "common/support/console.h"
#include "common/support/kept_files.h"
#include "common/support/run_state.h"
#include "common/support/screen_rows.h"
#include "common/support/settings.h"
#include "gateway/run/screen_layout.h"
#include "gateway/shared/duplicate_history.h"
#include "platform/platform.h"

namespace vorkel::run {

using support::Cfg;
using support::Run;

void EndOfRun() {
  support::DisableAbortCheck();
  // Saving and logging clear StatusMessage; the final message must survive them.
  const std::string message = Run.StatusMessage;
  shared::SaveDuplicateHistory();
  if (!Run.PendingLogLine.empty()) support::LogLine(Run.PendingLogLine, Cfg.LogLevel);
  Run.StatusMessage = message;
  support::CloseKeptFiles();

  if (!Run.StatusMessage.empty()) {
    support::ClearRows(support::ConsoleWidth(), support::kActivityRow, support::kMemoryRow,
                       support::kColourNormal);
    Cfg.FlashOff = true;
    support::ShowStatus(Cfg.FlashOff, Run.StatusMessage, support::kStatusRow, Run.SoundLevel,
                        support::kColourError);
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
