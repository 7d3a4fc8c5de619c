// The main screen's template: the frame, the title, the F-key line and its key names.
#pragma once
#include <string>

namespace vorkel::utility {

inline constexpr int kTitleLine = 2;
inline constexpr int kKeyLine = 21;       // the F-keys in the frame
inline constexpr int kKeyNamesLine = 22;  // what each F-key opens
inline constexpr int kTemplateLast = 23;  // the bottom of the frame

inline constexpr const char* kTitle = "Vorkel Utility and Maintenance";

/// Line 1 to 25 of the template: 80 code page 437 bytes each, every line not described (and
/// any outside 1 to 25) drawn as line 4, a double vertical line each side of 78 blanks.
std::string TemplateLine(int line);

}  // namespace vorkel::utility
