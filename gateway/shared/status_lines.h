// The gateway's screen lines: the activity line and operator messages on the status line.
#pragma once
#include <string>

namespace vorkel::shared {

/// Blanks row 24 and shows text there from column 1 (activity colours); the cursor stays.
void ShowActivity(const std::string& text);

/// Shows message on the status line (row 21) the usual way: FlashOff, SoundLevel, colour 5.
void ShowOnStatusLine(const std::string& message);

/// Shows message on the status line and writes it to the log at LogLevel (clears
/// ErrorStatus and StatusMessage, as every log line does).
void ShowAndLog(std::string message);

/// Shows and logs "< " + path + the status code's text + "! >"; leaves ErrorStatus at status.
void ReportFileError(const std::string& path, int status);

/// ReportFileError, then the run ends (EndRun) with that message as its final one.
[[noreturn]] void EndRunOnFileError(const std::string& path, int status);

}  // namespace vorkel::shared
