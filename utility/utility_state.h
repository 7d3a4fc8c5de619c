// The utility's own program-wide values: the dates of the run, the key in hand, the find text,
// whether the display kind is known, the check's outcome.
#pragma once
#include <string>

namespace vorkel::utility {

/// A character being typed by its code: Ctrl-V (or Alt) followed by up to three digits.
struct CodeEntry {
  bool active = false;
  bool byAlt = false;  // begun with an Alt digit: only Alt digits go on with it
  int digits = 0;
  int value = 0;
};

struct UtilityState {
  std::string TitleDate;  // today as 21DEC94, on the title line
  std::string Today;      // today as yymmdd, the stamp of every record the editors write
  int KeyInHand = 0;      // the key that chose the section being opened, 0 at the menu prompt
  std::string FindText;   // the last find text, shared by the list editors
  CodeEntry Code;
  int HeldBackKey = 0;            // read while ending a code entry; the next key handed out
  double LastClockSecond = -1;    // the second whose time the clock shows
  bool DisplayKindKnown = false;  // detected at the run's first colour operation
  bool AllLocated = false;        // the check found everything
};

inline UtilityState Utility;

}  // namespace vorkel::utility
