// Splitting the news batches of InternetBatchDir into article files, and taking up interrupted ones.
#pragma once
#include <string>

namespace vorkel::importing {

/// Every "BATCH*.BAK" of InternetBatchDir is a batch as received whose split a previous run
/// did not finish: it becomes its ".D" batch again (a ".D" beside it, whole or cut short, was
/// made from it and is replaced), so that it is split from its first article.  Logs each.
void RestoreBatchBackups();

/// Splits InternetBatchDir + batchName into article files "VRK*.D" (CR LF lines) in
/// InternetInDir, by the byte counts of its "#! rnews" lines where they land on the next "#!"
/// line or the end, else at each line beginning with "#!".  Articles holding a bad character
/// (codes 0, 1, 2) are set aside as "VRK*.BAD"; the batch is deleted when all its text reached
/// clean article files, else set aside as ".BAD" (deleted with KillBad), with the messages.
/// A file error stops the split and keeps the batch as ".BAD".  Sets PendingLogLine,
/// ErrorStatus; runs the abort check between articles (may end the run).
void SplitNewsBatch(const std::string& batchName);

}  // namespace vorkel::importing
