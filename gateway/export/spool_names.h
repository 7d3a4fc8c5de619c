// The names in InternetInDir, listed once per run for the free-name test of its jobs.
#pragma once
#include <string>

namespace vorkel::exporting {

/// True when InternetInDir held name, in any spelling, when the run first asked, or the run
/// has taken it since (NoteSpoolNameTaken).  One listing of the directory replaces a look-up
/// per name: no other program puts files there, and one the transport removes meanwhile only
/// costs a number skipped.  Files are still created never replacing one that appeared after
/// all.
bool SpoolNameTaken(const std::string& name);

/// name is the run's from now on, whether or not its file is written.
void NoteSpoolNameTaken(const std::string& name);

}  // namespace vorkel::exporting
