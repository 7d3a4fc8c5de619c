// Finding files (waiting for held ones, looking along PATH) and moves that never overwrite.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace vorkel::support {

/// The gateway's operator text for a status code (" File not found", " Unknown access error").
std::string FileErrorText(int status);
/// The utility's text for a status code (" Not Found", " Unknown Access Error").
std::string UtilityFileErrorText(int status);

/// The entries of a PATH value in order (split at ":"), each converted to a host path with
/// its final "/"; an empty entry (leading, doubled or trailing ":") is the current directory
/// "", as on POSIX; an empty value has no entries.
std::vector<std::string> PathDirectories(std::string_view pathVariable);
/// PathDirectories of the environment's PATH.
std::vector<std::string> SearchPathDirectories();

/// Does dir+name exist and open for reading?  Waits while another program holds it (16 tries,
/// one second apart, notice after the 5th), then looks along PATH.  May rewrite dir and name
/// (a name with a path is split and put back; dir gets its final "/").  Sets ErrorStatus
/// (-1: found in a PATH directory, named in StatusMessage) and StatusMessage.  1 when found.
/// Not found: StatusMessage "< " + dir + name + FileErrorText + "! >"; a 53 is checked with
/// the probe file "!SCRAP!.$$$" in dir (a missing directory reports its probe's 76).  A PATH
/// entry that is no directory counts as not holding the file.
int FindFile(std::string& dir, std::string& name);

/// OpenFile, tried again while another program holds path (55) as FindFile waits for it:
/// 16 tries one second apart, the notice after the 5th.  The last try's status.
int OpenWhileHeld(const std::string& path, platform::OpenMode mode,
                  std::unique_ptr<platform::File>& file);

/// The utility's variant: no waiting, every failure retries dir once and then PATH, no
/// probe file, the utility's texts.  When nothing works, ErrorStatus and the message carry
/// the status of dir itself (so a missing directory reports 76, not a PATH entry's 53).
int UtilityFindFile(std::string& dir, std::string& name);

/// Renames fromDir+fromName to toDir+toName (toName's extension replaced by newExtension
/// when that is not empty; toName is changed).  An existing target: ErrorStatus 58 and
/// "< " + toDir + toName + "  Presently exists! >".  The target is looked for in toDir only,
/// by NameTaken (a namesake along PATH does not count, a held one does without waiting),
/// and a rename refused because the target exists counts too.  A failing rename falls back
/// to the "COPY" command; the source is deleted only when the copy has its length, else the
/// source stays, an incomplete copy is removed and ErrorStatus keeps the rename's code.
void MoveFile(const std::string& fromDir, const std::string& fromName, const std::string& toDir,
              std::string& toName, const std::string& newExtension);

}  // namespace vorkel::support
