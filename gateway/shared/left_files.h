// Files a run leaves where they are for the next run: held by another program, or a step failed.
#pragma once
#include <string>

namespace vorkel::shared {

/// Every file error leaves its input for the next run (a held file, a full disk, a denied
/// access, ...): only bad content sets an input aside as bad.
/// Shows and logs why path stays for the next run: "< " + path + " is held by another
/// program!  Left for the next run. >" for a held file (55), else "< " + path + the status
/// code's text + "!  Left for the next run. >".  Leaves ErrorStatus at status.
void ReportLeftForNextRun(const std::string& path, int status);

/// True when path opens for reading; otherwise (another program holds it, a link, ...) it
/// is reported as left for the next run (ReportLeftForNextRun) and false.
bool TakeableNow(const std::string& path);

}  // namespace vorkel::shared
