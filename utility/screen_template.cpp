// The main screen's template.
#include "utility/screen_template.h"

#include <array>

namespace vorkel::utility {

namespace {

// Builds the main screen's background as 80-byte strings, one line per call, without drawing
// anything. TemplateLine chooses by line number and sets 78 inside characters between two border
// characters; the F-key line alone is assembled from parts.
constexpr char kTopLeft = '\xC9';
constexpr char kTopRight = '\xBB';
constexpr char kBottomLeft = '\xC8';
constexpr char kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD';
constexpr char kVertical = '\xBA';
constexpr char kLeftTee = '\xCC';
constexpr char kRightTee = '\xB9';
constexpr std::size_t kInside = 78;

std::string Framed(char left, const std::string& inside, char right) {
  return left + inside + right;
}

std::string KeyLine() {
  // The runs (49) and the key labels (29) add up to the 78 inside columns; a longer label needs a
  // shorter run beside it, or the right border shifts.
  static constexpr std::array<std::size_t, 8> kRuns{3, 5, 6, 7, 9, 8, 7, 4};
  static constexpr std::array<const char*, 7> kKeys{"<F1>", "<F2>", "<F3>", "<F4>",
                                                    "<F5>", "<F6>", "<Esc>"};
  std::string inside;
  for (std::size_t i = 0; i < kRuns.size(); ++i) {
    if (i > 0) inside += kKeys[i - 1];
    inside.append(kRuns[i], kHorizontal);
  }
  return Framed(kLeftTee, inside, kRightTee);
}

}  // namespace

std::string TemplateLine(int line) {
  switch (line) {
    case 1:
      return Framed(kTopLeft, std::string(kInside, kHorizontal), kTopRight);
    case kTitleLine:
      return Framed(kVertical, std::string(24, ' ') + kTitle + std::string(24, ' '), kVertical);
    case 3:
      return Framed(kLeftTee, std::string(kInside, kHorizontal), kRightTee);
    case kKeyLine:
      return KeyLine();
    // Spaced to 78 characters with each name under its key: Help and <F1> both start at screen
    // column 5.
    case kKeyNamesLine:
      return Framed(
          kVertical,
          "   Help   InterNet   NetWork   Newsgroups   Blocking   Sequence Nr  To exit   ",
          kVertical);
    case kTemplateLast:
      return Framed(kBottomLeft, std::string(kInside, kHorizontal), kBottomRight);
    default:
      return Framed(kVertical, std::string(kInside, ' '), kVertical);
  }
}

}  // namespace vorkel::utility
