// The check of the configuration's files, directories and outside programs, run by CHECK.
#pragma once

namespace vorkel::utility {

inline constexpr const char* kProbeName = "!CHECKS!.IT";
inline constexpr const char* kAllLocated = "<  All directories located!  >";

/// Runs after the configuration is read, in this order, each problem ending the check with
/// its message in StatusMessage (the program then ends with it): the list files (the
/// newsgroup table, the sequence number file and the duplicate file must exist, the others
/// may be missing but their directories must not); ZCAT.EXE and COMPRESS.EXE; the
/// directories probed with kProbeName; the scratch directory, made when it is missing; the
/// memory figures.  Then HomeDir is made current: when it cannot be, "< Drive not ready! >"
/// or "< Invalid path! >" is shown; else the programs of the Archiver setting and the
/// directories the gateway writes (writable) are checked too, relative settings as seen
/// from the directory the check started in.  A program counts when the operator's own is in
/// ArchiverPath, or the built-in stand-in's Debian tool is installed (the message names the
/// package when it is not).  kAllLocated or the home directory's message is shown on row 24
/// as a message line and announced; StatusMessage is then empty and the menu follows.
/// Nothing but the scratch directory is created or written.  True when everything was there
/// and HomeDir is current.
bool CheckConfigurationPaths();

}  // namespace vorkel::utility
