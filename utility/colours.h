// The colour file and the colour screen (Shift-Tab), which the utility's start-up and every
// section reach through here.
#pragma once

namespace vorkel::utility {

inline constexpr const char* kColourFileName = "COLOR.DAT";

/// Start-up: sets the colour pairs of the display kind from the colour file when it is
/// found; false when it is not (the built-in pairs stay).
bool LoadColours();

/// Shift-Tab: the colour screen; the section it was opened from goes on after it.
void ColourScreen();

}  // namespace vorkel::utility
