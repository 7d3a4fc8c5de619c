// Cutting a compressed news file into its compressed parts for the decompressor.
#pragma once
#include <string>

namespace vorkel::importing {

enum class NewsFileSplit {
  kWhole,    // every part written
  kCut,      // the file could not be read or a part not written (that part is removed, and
             // the file must be kept)
  kInvalid,  // no compressed news: nothing written, the file as it was
};

/// Cuts InternetInDir + name at its "#! cunbatch" and "#! gunbatch" lines (each such line
/// dropped, never a bare "#!" inside the compressed data) into parts "BATCH*.Z" in
/// InternetBatchDir, logging each part; bytes ahead of the first such line form a part of
/// their own.  The abort check is held meanwhile.  A file without either text in its first
/// 2048 bytes is kInvalid.
NewsFileSplit SplitCompressedNews(const std::string& name);

}  // namespace vorkel::importing
