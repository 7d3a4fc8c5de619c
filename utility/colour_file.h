// COLOR.DAT: eleven lines " fg , bg " (slot 0 first), each ending in CR LF.
#pragma once
#include <string>
#include <string_view>

#include "utility/display_kinds.h"

namespace vorkel::utility {

/// The file's text for slots: per slot a blank, the foreground, a blank, a comma, a blank,
/// the background, a blank, CR LF (" 11 , 1 " for 11, 1).
std::string ColourFileText(const ColourSlots& slots);

/// Takes the pairs of text into slots, line by line from slot 0 (CR LF or LF ends a line,
/// blanks and tabs around the numbers are skipped).  A line that is not two decimal numbers
/// separated by a comma, or whose foreground is past 15 or background past 7, leaves its
/// slot as it was; so do the lines a short file lacks.  Returns the number of slots taken.
int ReadColourText(std::string_view text, ColourSlots& slots);

}  // namespace vorkel::utility
