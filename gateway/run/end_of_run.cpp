// The end-of-run step.
#include "gateway/run/end_of_run.h"

#include <string>

#include "common/support/abort_check.h"
#include "common/support/console.h"
#include "common/support/kept_files.h"
#include "common/support/run_state.h"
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
    support::ClearRows(Run.ScreenWidth, 24, 25, 0);
    Cfg.FlashOff = true;
    support::ShowStatus(Cfg.FlashOff, Run.StatusMessage, 21, Run.SoundLevel, 5);
  } else {
    support::PauseForScreen(3.0);
    ClearScreen(0);
  }
  platform::TextScreen& screen = *platform::Use().screen;
  support::UseColour(0);
  screen.Locate(21, 1);
  screen.ShowCursor(true);
  support::RefreshScreen();
}

}  // namespace vorkel::run
