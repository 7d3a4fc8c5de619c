// The import direction: inbound UUCP files into article files, then into FidoNet.
#pragma once

namespace vorkel::importing {

/// Runs the import direction of a run with EMAIL and/or UUCP: the intake (UnpackInbound,
/// which ends by loading the duplicate history), then every listed article (ProcessArticles,
/// which finishes with FinishImport).  May end the run (support::EndRun) with StatusMessage set.
void RunImportDirection();

}  // namespace vorkel::importing
