// Program-wide state of the import direction and the duplicate histories.
#pragma once

namespace vorkel::importing {

/// Resets the duplicate histories and the per-article state.
void ResetImportState();

}  // namespace vorkel::importing
