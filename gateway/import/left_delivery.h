// What a stopped run left of its packet delivery, finished before anything new comes in.
#pragma once

namespace vorkel::importing {

/// Runs before the intake, so that no new article can take the name of one already
/// delivered.  The netmail journal first (SettleNetmailJournal).  In the packet work directory: a
/// bundle beside a packet is incomplete and removed, one alone is complete and put into FidoInDir;
/// the work packet is cut back to the last length its journal records (removed when the journal
/// records none), the journaled articles still in InternetInDir are deleted (they reached the
/// packet), and the packet is finished; then every finished packet is handed on (HandOnPackets) and
/// the journal removed.  A step that fails ends the run naming its file.
void FinishLeftDelivery();

}  // namespace vorkel::importing
