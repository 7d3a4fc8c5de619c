// The intake of the import direction: compressed news, news batches and mail into article files.
#pragma once
#include <string>
#include <vector>

namespace vorkel::importing {

/// Turns what the UUCP transport left into "VRK*.D" article files in InternetInDir: first
/// takes up what a stopped run left (RestoreBatchBackups, TakeUpStoppedCut), cuts and
/// decompresses compressed news (GateInPattern), deletes the inbound job files, splits the
/// "BATCH*.D" batches (RunUucp), renames the mail files (RunEmail), lists the article files
/// into listing/count (at most MaxDim; beyond it RUNAGAIN.FLG in HomeDir) and loads the
/// duplicate history.  A held or linked news or mail file is left for the next run (logged).
/// Sets PendingLogLine, ErrorStatus; may end the run with StatusMessage.
void UnpackInbound(std::vector<std::string>& listing, int& count);

/// Decompresses every "BATCH*.Z" of InternetBatchDir into its ".D" with ZCAT.EXE (through
/// "BATCH*.TMP", renamed when the decompressor has finished; a part whose ".D" is there
/// already is only deleted); a part that leaves no non-empty batch is set aside as ".BAD"
/// (deleted with KillBad).  resultFlag becomes 1 when every part decompressed into a batch
/// that ends with a whole article, else 0.  Sets StatusMessage when the memory for
/// the decompressor is short or the listing was cut, and PendingLogLine.  Returns true when
/// MaxDim cut the listing of the parts.
bool DecompressBatches(int& resultFlag);

}  // namespace vorkel::importing
