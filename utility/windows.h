// Framed windows with shadows, and saving and restoring areas of the screen.
#pragma once
#include <string>
#include <string_view>

#include "platform/text_screen.h"

namespace vorkel::utility {

/// Frame sets of 14 code page 437 characters: top-left, top, top-right, left side, three
/// fill characters, right side, bottom-left, bottom, bottom-right, left tee, middle, right tee.
inline constexpr std::string_view kDoubleFrame = "\xC9\xCD\xBB\xBA   \xBA\xC8\xCD\xBC\xCC\xCD\xB9";
inline constexpr std::string_view kSingleFrame = "\xDA\xC4\xBF\xB3   \xB3\xC0\xC4\xD9\xC3\xC4\xB4";
inline constexpr std::size_t kFrameSetLength = 14;

/// The attribute a shadow gives the cells it falls on: dark grey on black.
inline constexpr std::uint8_t kShadowAttr = platform::MakeAttr(8, 0);

/// Draws a window: a frameSet shorter than 14 characters counts as kSingleFrame; left and
/// top below 1 become 1; right 0 or past 80 becomes 80, bottom 0 or past 25 becomes 25.  The
/// borders in frameSlot, the inside blank in insideSlot; a non-empty title, cut to fit
/// between the corners, centred on the top border but not closer than two columns to the
/// left corner.  With shadow, the colour attribute (only) of the cells beside and below the
/// window becomes kShadowAttr: right of it when its left edge is at column 40 or less (a band
/// two columns wide from its second row to its bottom row, and the row below it from its
/// third column to two columns past its right edge), else the mirror image on the left; what
/// would leave the screen is left out.  The cursor ends at the window's second row, third
/// column.
void DrawWindow(std::string title, std::string_view frameSet, int top, int left, int bottom,
                int right, bool shadow, int frameSlot, int insideSlot);

/// Draws a separator line across a window at row: left tee, middle lines, right tee, in
/// frameSlot.
void DrawWindowSeparator(std::string_view frameSet, int row, int left, int right, int frameSlot);

/// Copies the rectangle into area.  When it does not lie inside the screen or has no cells,
/// StatusMessage becomes "< Dimension Error! >", area is left empty and the result is false.
bool SaveArea(int top, int left, int bottom, int right, platform::ScreenArea& area);
/// Puts a saved area back (an empty one changes nothing).
void RestoreArea(const platform::ScreenArea& area);

/// Blanks rows first..last (80 columns) in the slot's colours; the cursor is put back.
void ClearRowsInSlot(int first, int last, int colourSlot);

}  // namespace vorkel::utility
