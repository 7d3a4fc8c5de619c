// Finding files (waiting for held ones, looking along PATH) and moves that never overwrite.
#pragma once
#include <string>

namespace vorkel::support {

/// The gateway's operator text for a status code (" File not found", " Unknown access error").
std::string FileErrorText(int status);
/// The utility's text for a status code (" Not Found", " Unknown Access Error").
std::string UtilityFileErrorText(int status);

/// Does dir+name exist and open for reading?  Waits while another program holds it (16 tries,
/// one second apart, notice after the 5th), then looks along PATH.  May rewrite dir and name
/// (a name with a path is split and put back; dir gets its final "/").  Sets ErrorStatus
/// (-1: found in a PATH directory, named in StatusMessage) and StatusMessage.  1 when found.
int FindFile(std::string& dir, std::string& name);

/// The utility's variant: no waiting, every failure retries dir once and then PATH, no
/// probe file, the utility's texts.
int UtilityFindFile(std::string& dir, std::string& name);

/// Renames fromDir+fromName to toDir+toName (toName's extension replaced by newExtension
/// when that is not empty; toName is changed).  An existing target: ErrorStatus 58 and
/// "< " + toDir + toName + "  Presently exists! >".  A failing rename falls back to COPY.
void MoveFile(const std::string& fromDir, const std::string& fromName, const std::string& toDir,
              std::string& toName, const std::string& newExtension);

}  // namespace vorkel::support
