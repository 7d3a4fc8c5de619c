// The export direction: FidoNet packets and bundles out to the UUCP transport.
#pragma once

namespace vorkel::exporting {

/// Runs the export direction of a run with FIDO: loads the duplicate history, takes up a
/// stopped run's news batch (TakeUpLeftNewsBatch) and mail jobs (TakeUpLeftMail), exports
/// the stored netmail (ExportStoredNetmail), then the intake with every message's step
/// (TakeInPackets, PacketStep), and finishes the news job (FinishNewsJob) and the mail
/// journal (CloseMailJournal).  May end the run (support::EndRun) with StatusMessage set; the
/// batch and the mail journal then stay, and the next run goes on with them where this one
/// stopped, so the packet kept after a failure is not read as duplicates.
void RunExportDirection();

}  // namespace vorkel::exporting
