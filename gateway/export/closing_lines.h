// The tear line and reader tag lines that close a FidoNet text.
#pragma once
#include <string>

namespace vorkel::exporting {

/// Trims the text; while its last line begins with "--- ", "___ Blue " or "->MegaM" and a
/// line end precedes it, cuts the text before that line end and trims again.  Such lines
/// in the middle of the text stay.
void RemoveClosingLines(std::string& text);

}  // namespace vorkel::exporting
