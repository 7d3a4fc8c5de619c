// Cutting a compressed news file into its compressed parts for the decompressor.
#pragma once
#include <string>

namespace vorkel::importing {

enum class NewsFileSplit {
  kWhole,    // every part written
  kLeft,     // a file error before any part went on (unread, a part not written): nothing
             // of the cut is kept, and the file waits for the next run
  kPartly,   // some parts did not go into place after the cut: those that did go on, and
             // the file is set aside
  kInvalid,  // no compressed news: nothing written, the file as it was
};

/// Cuts InternetInDir + name at its "#! cunbatch" and "#! gunbatch" lines (each such line
/// dropped, never a bare "#!" inside the compressed data) into parts "BATCH*.Z" in
/// InternetBatchDir, logging each part; bytes ahead of the first such line form a part of
/// their own.  The abort check is held meanwhile.  A file without either text in its first
/// 2048 bytes is kInvalid.
/// The parts are written under temporary names; when the cut ends, a record of it (the news
/// file's name and stamp, whether it was whole) is written in HomeDir and the parts
/// are renamed to "BATCH*.Z": from then on the news file is never cut again.
NewsFileSplit SplitCompressedNews(const std::string& name);

/// At the start of a run, what a run stopped inside the intake of compressed news left:
/// when its cut had ended, the parts still under their temporary names go into place and
/// the news file's name is returned (empty when it is gone or another file now has its
/// name), whole telling whether its cut was whole: it is settled, not cut again.  Parts of
/// a cut stopped halfway are deleted: the news file is cut again.
std::string TakeUpStoppedCut(bool& whole);

/// Deletes the record of the cut once its news file is deleted or set aside.
void EndCutRecord();

}  // namespace vorkel::importing
