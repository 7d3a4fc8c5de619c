// Start-up of a gateway run.
#include "gateway/run/start_up.h"

#include <fmt/format.h>

#include <memory>

#include "common/config/config_file.h"
#include "common/config/setting_limits.h"
#include "common/lists/blocking_list.h"
#include "common/lists/newsgroup_table.h"
#include "common/support/abort_check.h"
#include "common/support/console.h"
#include "common/support/file_access.h"
#include "common/support/file_ops.h"
#include "common/support/run_end.h"
#include "common/support/screen_rows.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "gateway/run/command_line.h"
#include "gateway/run/screen_layout.h"
#include "gateway/shared/gateway_run.h"
#include "gateway/shared/run_lock.h"
#include "platform/platform.h"

namespace vorkel::run {

namespace {

using support::Cfg;
using support::Status;

void EndRunWith(const std::string& message) {
  Status.StatusMessage = message;
  support::EndRun();
}

// The settings and lists start at their built-in values (the lists' capacities stay those
// of MaxDim 128 whatever the file says), so only the screen needs preparing.
void PrepareScreen() {
  support::Console.ScreenWidth = platform::TextScreen::kCols;
  support::Console.ScreenRows = platform::TextScreen::kRows;
  support::Console.DisplayKind = "EGA";
  support::Console.ColourScheme = support::ConsoleState{}.ColourScheme;
  LoadStandardPalette();
  ApplyPalette();
  ClearScreen(support::kColourNormal);
  if (support::Console.DisplayKind == "EGA") ApplyPalette();
  ShowBanner();
  support::RefreshScreen();
}

// The reader closes the file and derives UucpFileMode, BareDomain and ScratchDir.
void LoadConfiguration(const std::string& configDir) {
  std::unique_ptr<platform::File> file;
  if (!config::LocateConfigFile(configDir, file)) EndRunWith(kConfigNotFound);
  config::ReadConfiguration(*file);
}

// A second run on the tree leaves everything to the one that holds the lock: one log line,
// nothing else touched.
void TakeRunLock() {
  if (shared::TakeRunLock()) return;
  std::string line = shared::kRunLockHeld;
  support::LogLine(line, 1);
  EndRunWith(shared::kRunLockHeld);
}

// An empty line parts this run from the last one in an existing log; the start-up line is
// always logged, and a log that cannot be written ends the run.  A limit setting that cannot
// work is set back to its default, which the log says.
void StartLog() {
  std::string dir = Cfg.LogDir;
  std::string name = Cfg.LogFile;
  // -1 means a namesake along PATH: the log itself is not there.
  if (!name.empty() && support::FindFile(dir, name) == 1 && Status.ErrorStatus == 0) {
    Status.ErrorStatus = support::AppendToFile(Cfg.LogDir + Cfg.LogFile, "\r\n");
  }
  Status.StatusMessage.clear();
  Status.PendingLogLine = fmt::format("Configuration Loaded.  {} of Memory available.",
                                      platform::Use().memory->FreeBytes());
  support::LogLine(Status.PendingLogLine, 2);
  if (!Status.StatusMessage.empty()) support::EndRun();
  for (std::string& text : config::ReplaceUnusableLimits()) support::LogLine(text, 2);
}

// Only the flag in HomeDir is deleted, never a namesake found along PATH.
void DeleteRunAgainFlag() {
  std::string dir = Cfg.HomeDir;
  std::string name = kRunAgainFlag;
  if (support::FindFile(dir, name) == 1 && Status.ErrorStatus == 0) {
    Status.ErrorStatus = support::DeleteFile(dir + name);
  }
}

void LoadLists() {
  lists::LoadNewsgroupTable(Cfg.NewsgroupTableFile);
  support::AbortCheckpoint();
  DeleteRunAgainFlag();
  support::AbortCheckpoint();
  std::string dir;
  std::string name = Cfg.BlockingListFile;
  if (!name.empty() && support::FindFile(dir, name) == 1) lists::LoadBlockingList(dir + name);
  support::AbortCheckpoint();
}

}  // namespace

void StartUp(const std::string& typedLine) {
  Status.SoundLevel = HasQuietWord(typedLine) ? 0.0 : 2.0;
  PrepareScreen();
  ReadCommandWords(typedLine);
  if (!shared::Gateway.RunFido && !shared::Gateway.RunEmail && !shared::Gateway.RunUucp)
    EndRunWith(kNoCommandWords);
  LoadConfiguration(ConfigDirectory(typedLine));
  TakeRunLock();
  StartLog();
  support::EnableAbortCheck();
  support::ClearRows(support::ConsoleWidth(), support::kActivityRow, support::kActivityRow,
                     support::kColourNormal);
  support::SoundAlarm(Status.SoundLevel);
  support::AbortCheckpoint();
  LoadLists();
  Status.ErrorStatus = 0;
  Status.StatusMessage.clear();
  support::ClearRows(support::ConsoleWidth(), support::kStatusRow, support::kStatusAreaLastRow,
                     support::kColourNormal);
}

}  // namespace vorkel::run
