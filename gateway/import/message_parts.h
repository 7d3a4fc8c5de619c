// The body of an accepted article in parts of at most MaxMsgLines units, and the tests of a part.
#pragma once
#include <cstddef>

namespace vorkel::importing {

inline constexpr const char* kIncompleteNote =
    "--- Vorkel    <*  Sorry, the above message may be incomplete  *>";

/// Size of a body line of `length` characters in 80-column units: 1 up to 79, 2 up to 159...
int LineUnits(std::size_t length);

/// Reads the next part into Article.PartText (the first part begins with the summary line
/// and CR CR): body lines, each followed by CR, until their units reach MaxMsgLines (the
/// excess stays in PartUnits for the next part) or the body ends; never more than the
/// article file, which the header reader bounds.  Blank lines that are all
/// that is left after a full part are taken into it.  Counts Article.BodyLineCount.
/// Returns true when body text remains for another part.
bool ReadPart(bool first);

/// The number of parts of an article whose first part was just read and left text over,
/// counted on a read-ahead copy of the reader (nothing is consumed).
int CountParts();

/// Trims Article.PartText and tests it: empty ("INC" "Does not have any text!"), bad
/// characters 0, 1, 2 ("BAD" "Contains bad characters!"), and, once the file is read to its
/// end, the "LINES:" value against the body lines read: the incomplete-text note added to
/// the last part, or for a single part "INC" "Missing part of text!".  Sets the failure.
void TestPart();

}  // namespace vorkel::importing
