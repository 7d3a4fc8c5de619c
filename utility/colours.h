// The colour file and the colour screen (Shift-Tab), which the utility's start-up and every
// section reach through here.
#pragma once

namespace vorkel::utility {

inline constexpr const char* kColourFileName = "COLOR.DAT";

/// Start-up: detects the display kind; when COLOR.DAT is found (the current directory, then
/// PATH) and opens, the defaults of the display kind and then the file's pairs (ReadColourText:
/// a bad or missing line keeps its slot's default).  False when no file was found or opened:
/// the colour pairs stay as they were.  Leaves ErrorStatus 0 and StatusMessage empty.
bool LoadColours();

/// Writes the colour pairs to COLOR.DAT in the current directory; a failure is not reported
/// (ErrorStatus stays 0).
void SaveColours();

/// Shift-Tab: the colour screen in its window; the screen under it is put back when it ends,
/// and the section it was opened from goes on after it.  Every change stays in force for the
/// rest of the run; on leaving after a change the question " Save color changes (Y/n)?"
/// writes COLOR.DAT only on Y.
void ColourScreen();

}  // namespace vorkel::utility
