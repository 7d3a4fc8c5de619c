// Program-wide state of the import direction.
#pragma once

namespace vorkel::importing {

/// Resets the per-article state.
void ResetImportState();

}  // namespace vorkel::importing
