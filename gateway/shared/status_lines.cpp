// The activity line, status-line messages and reported file errors.
#include "gateway/shared/status_lines.h"

#include "common/support/console.h"
#include "common/support/file_access.h"
#include "common/support/run_end.h"
#include "common/support/screen_rows.h"
#include "common/support/settings.h"
#include "common/support/status.h"
#include "platform/platform.h"

namespace vorkel::shared {

// Puts text on the activity row or the status line and words the messages about file errors. The
// reporting functions build on each other: EndRunOnFileError calls ReportFileError, which calls
// ShowAndLog, which shows a message before logging it.
void ShowActivity(const std::string& text) {
  platform::TextScreen& screen = *platform::Use().screen;
  const int row = screen.CursorRow();
  const int col = screen.CursorCol();
  support::ClearRows(support::ConsoleWidth(), support::kActivityRow, support::kActivityRow,
                     support::kColourBlank);
  support::PrintAt(support::kActivityRow, 1, text, support::kColourFooter);
  screen.Locate(row, col);
}

void ShowOnStatusLine(const std::string& message) {
  support::ShowStatus(support::Cfg.FlashOff, message, support::kStatusRow,
                      support::Status.SoundLevel, support::kColourError);
}

void ShowAndLog(std::string message) {
  ShowOnStatusLine(message);
  support::LogLine(message, support::Cfg.LogLevel);
}

void ReportFileError(const std::string& path, int status) {
  ShowAndLog("< " + path + support::FileErrorText(status) + "! >");
  // Set after ShowAndLog, because logging clears ErrorStatus and the caller would lose the code.
  support::Status.ErrorStatus = status;
}

void EndRunOnFileError(const std::string& path, int status) {
  ReportFileError(path, status);
  // Built again after ReportFileError, whose logging clears StatusMessage; EndRun does not return,
  // so it has to be in place before that call.
  support::Status.StatusMessage = "< " + path + support::FileErrorText(status) + "! >";
  support::EndRun();
}

}  // namespace vorkel::shared
