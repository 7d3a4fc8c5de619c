// Cutting a compressed news file into its compressed parts for the decompressor.
#pragma once
#include <string>

namespace vorkel::importing {

/// Cuts InternetInDir + name at its "#! cunbatch" and "#! gunbatch" lines (each such line
/// dropped, never a bare "#!" inside the compressed data) into parts "BATCH*.Z" in
/// InternetBatchDir, logging each part; bytes ahead of the first such line form a part of
/// their own.  The abort check is held meanwhile.  A file without either text in its first
/// 2048 bytes ends the run with StatusMessage and PendingLogLine "< " + name + " is not a
/// valid file! >" (the file stays).  Returns false when the file could not be read or a part
/// not written (that part is removed; the file must be kept).
bool SplitCompressedNews(const std::string& name);

}  // namespace vorkel::importing
