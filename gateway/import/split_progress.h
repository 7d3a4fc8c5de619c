// The progress record of a batch split, kept beside the batch so that a stopped split resumes.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/files.h"

namespace vorkel::importing {

/// Where a split stands.  The record naming an article file, with the length it will have,
/// is written before the file is made (or, for a long article written under a temporary
/// name, renamed into place).  So when the named article exists with that length, the split
/// got past it (resume at pendingEnd); else it did not (resume at done, once a cut file of
/// that name is deleted), and no article is ever written twice or lost.
struct SplitPoint {
  std::int64_t done = 0;           // batch offset after the last article known to be in place
  std::int64_t pendingEnd = 0;     // batch offset after the article being put in place
  std::int64_t pendingLength = 0;  // that article file's length when complete
  bool bad = false;                // an article of the batch was set aside so far
  std::string pendingName;         // that article's file name in InternetInDir; empty: none
};

/// "BATCH01.BAK" -> "BATCH01.POS".
std::string ProgressName(const std::string& batchName);

/// The record of the progress file at path; false when there is none or it cannot be read.
bool ReadSplitPoint(const std::string& path, SplitPoint& point);

/// The offset a stopped split resumes at, by the rule of SplitPoint; a cut article file the
/// record names is deleted.
std::int64_t ResumeOffset(const SplitPoint& point, const std::string& articleDir);

/// The progress file of one split, open for its whole length: each record overwrites the
/// last in one write of fixed length.
class SplitProgress {
 public:
  /// Opens (creates) path; returns the status code.
  int Open(const std::string& path);
  int Record(const SplitPoint& point);
  void Close();

 private:
  std::unique_ptr<platform::File> file_;
};

}  // namespace vorkel::importing
