// The three kinds of display (EGA, CGA, MONO): their colour defaults, palettes and detection.
#pragma once
#include <array>
#include <string>

#include "common/support/console.h"

namespace vorkel::utility {

using ColourSlots = std::array<support::ColourPair, support::kColourEntries>;

/// The utility's palette on an EGA display: colour 5 dark blue, 13 orange.
inline constexpr std::array<int, 16> kUtilityPalette{0,  1, 2,  3,  4,  8,  20, 7,
                                                     56, 9, 18, 27, 36, 38, 54, 63};

/// The colour pairs a reset gives on a display of kind ("EGA", "CGA" or "MONO"; any other
/// kind counts as "EGA").
const ColourSlots& DefaultColours(const std::string& kind);

/// Programs the display's 16 colours with the 6-bit values of entries; false when the
/// display cannot change its colours.
bool ProgramPalette(const std::array<int, 16>& entries);

/// Once per run, at the first colour operation: a display without colours is "MONO"; one
/// that takes the standard palette is "EGA" (and gets the utility's palette), else "CGA".
void DetectDisplayKind();

/// Every slot to the defaults of the current DisplayKind; on "EGA" the utility's palette is
/// programmed again.
void ResetColours();

/// EGA to CGA, CGA to MONO, MONO to EGA (to CGA when the display refuses the utility's
/// palette), then ResetColours.  Leaving EGA programs the standard palette, so that colours
/// 5 and 13 show as the legend names them.
void ChangeDisplayKind();

}  // namespace vorkel::utility
