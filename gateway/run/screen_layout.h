// The gateway's screen at start-up: palette, clearing and the banner on row 23.
#pragma once
#include "common/support/console.h"

namespace vorkel::run {

inline constexpr int kBannerColumn = 11;  // on support::kBannerRow
inline constexpr const char* kBannerNotice = "  FidoNet <-> UUCP news and mail gateway ";

/// Puts the standard 16-colour palette into the screen grid.
void LoadStandardPalette();

/// Programs the display with the grid's palette; support::Console.DisplayKind becomes "CGA" when
/// the display cannot change colours.
void ApplyPalette();

/// Blanks the whole screen in the colour scheme entry; the cursor goes to row 1, column 1.
void ClearScreen(int colourEntry);

/// " VORKEL  " + VersionText + the notice at row 23, column 11 in kColourPrompt,
/// then a line end (the cursor goes to column 1 of row 24).
void ShowBanner();

}  // namespace vorkel::run
