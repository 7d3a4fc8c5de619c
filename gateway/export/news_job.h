// The end of the news road: the run's batch becomes a UUCP job, and a stopped run's is taken up.
#pragma once

namespace vorkel::exporting {

/// Before the intake: what a stopped run left of its news batch (the journal).  A batch it
/// had completed gets its job now (FinishNewsJob) and the run starts a new one; an
/// unfinished one is cut back to its last whole article and becomes this run's batch, its
/// articles' identifiers are passed again and their messages are not written twice
/// (PassedEarlier).  A batch with no whole article is removed.  A job that still cannot be
/// finished ends the run (its batch stays for the next one).
void TakeUpLeftNewsBatch();

/// Once the last packet is read, or the run ends.  Without an article: ReportNoEchoMessages
/// and no job.  A run that ended inside a packet (articles appended since the batch was last
/// made durable, SyncNewsBatch) leaves the batch and its journal for the next run, which
/// takes them up (TakeUpLeftNewsBatch).
/// Otherwise the batch is made durable and journaled complete, compressed when
/// CompressBatches is on, and its execute and command files are written (the command file
/// last, so the transport never takes a job before its data is whole).  A failure is shown
/// and logged, and the batch and its journal stay for the next run to finish.
void FinishNewsJob();

}  // namespace vorkel::exporting
