// The end of an import run: the packet finished and packed into a bundle for the mail processor.
#pragma once

namespace vorkel::importing {

/// Holds the abort check for the rest of the run; finishes the run's packet and, with a
/// known Archiver, packs it into the bundle named after the packet's destination and the
/// weekday in FidoInDir, deleting the packet only when the bundle exists.  Sets
/// StatusMessage, PendingLogLine and ErrorStatus for the end-of-run step.
void FinishImport();

}  // namespace vorkel::importing
