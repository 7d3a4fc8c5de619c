// The I/O floors of the two directions: only the file work a run must do for its input.
#pragma once
#include <string>

namespace vorkel::bench {

struct FloorResult {
  int articles = 0;         // -1 when a file operation failed
  double splitSeconds = 0;  // batch read, one file created and written per article
  double tossSeconds = 0;   // each article file read back, appended to the output, deleted
  double MicrosPerArticle() const {
    return articles > 0 ? (splitSeconds + tossSeconds) * 1e6 / articles : 0;
  }
};

/// Splits the "#! rnews <count>" batch at `batchPath` into one new file per article in
/// `workDir` (ending "/"), then reads each file back, appends it to workDir + "OUTPUT.PKT"
/// (opened once) and deletes it. The batch file is left; the output is deleted at the end.
/// Returns the article count and the time of each of the two stages.
FloorResult RunIoFloor(const std::string& batchPath, const std::string& workDir);

/// The floor of an export: reads inputPath in 64 KB blocks and writes every block to a new
/// outputPath (one output file of the input's size), which is deleted after.  Returns the
/// seconds it took, or a negative figure when a file operation failed.
double RunCopyFloor(const std::string& inputPath, const std::string& outputPath);

}  // namespace vorkel::bench
