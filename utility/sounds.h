// The utility's three sounds, played only while SoundLevel is above 0.
#pragma once

namespace vorkel::utility {

/// n of the line editor's click; the colour screen passes its own.
inline constexpr int kEditorClick = 40;

/// With a message line: the alarm tune of both programs.
void SoundAlert();
/// A key the line editor refuses.
void SoundBeep();
/// A key that does not fit: n + 50 Hz, then 50 * n + 37 Hz.
void SoundClick(int n);

}  // namespace vorkel::utility
