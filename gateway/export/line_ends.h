// FidoNet line ends (CR) made Internet ones (LF).
#pragma once
#include <string>

namespace vorkel::exporting {

/// Removes each CR that an LF follows and makes every other CR an LF, in one pass.
void ConvertLineEnds(std::string& text);

}  // namespace vorkel::exporting
