// The texts of compressing the news batch with the outside COMPRESS program.
#pragma once
#include <string>

namespace vorkel::exporting {

/// ArchiverPath + "COMPRESS " + InternetInDir + base + ".DAT" + " > NUL".
std::string CompressCommand(const std::string& base);

/// InternetInDir + base + ".DXZ": where COMPRESS leaves the compressed batch, to be renamed
/// to InternetInDir + base + ".DAT".
std::string CompressedBatchPath(const std::string& base);

/// "< COMPRESS unable to archive " + base + ".DAT >": the operator message and pending log
/// line when the renaming fails (the job then carries the batch uncompressed).
std::string CompressFailedMessage(const std::string& base);

/// base + ".DXZ  has been renamed to:  " + base + ".DAT", shown after the renaming.
std::string CompressRenamedNotice(const std::string& base);

}  // namespace vorkel::exporting
