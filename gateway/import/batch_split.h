// Splitting the news batches of InternetBatchDir into article files, and taking up interrupted
// ones.
#pragma once
#include <string>

namespace vorkel::importing {

/// Every "BATCH*.BAK" of InternetBatchDir is a batch as received whose split a previous run
/// did not finish: it becomes its ".D" batch again (a ".D" beside it, whole or cut short, was
/// made from it and is replaced).  Its progress file "BATCH*.POS" (split_progress.h) is
/// settled now, before this run makes article files of its own, so that the split resumes
/// after the last complete article file; without one it is split from its first article.
/// A progress file without its ".BAK" is deleted.  Logs each restored batch.
void RestoreBatchBackups();

/// Splits InternetBatchDir + batchName into article files "VRK*.D" (CR LF lines) in
/// InternetInDir, by the byte counts of its "#! rnews" lines where they land on the next "#!"
/// line or the end, else at each line beginning with "#!" (BatchLines).  Articles holding a
/// bad character (codes 0, 1, 2), and a last article whose count runs past the end of the
/// batch, are set aside as "VRK*.BAD"; the batch is deleted when all its text reached clean
/// article files, else set aside as ".BAD" (deleted with KillBad), with the messages.  A batch
/// that cannot be opened (held by another program, a link) or renamed is left as it is, and
/// a file error during the split keeps it as ".BAK" with its progress file for the next run;
/// both are logged.  Memory holds at most a block of an article: a longer one goes to a
/// temporary file and is renamed when complete.  A split resumes where its progress file
/// says.  Sets PendingLogLine, ErrorStatus; runs the abort check between articles (may end
/// the run).
void SplitNewsBatch(const std::string& batchName);

}  // namespace vorkel::importing
