// The code page 437 frame and shade characters as the terminal's line-drawing set.
#include "platform/ncurses/line_glyphs.h"

#include <array>

namespace vorkel::platform {

namespace {

enum Arm : unsigned { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };

// The arms of the box drawing characters 0xB3 to 0xDA, single and double alike.
constexpr std::array<unsigned, 0xDA - 0xB3 + 1> kArms{
    kUp | kDown,                   // B3
    kUp | kDown | kLeft,           // B4
    kUp | kDown | kLeft,           // B5
    kUp | kDown | kLeft,           // B6
    kDown | kLeft,                 // B7
    kDown | kLeft,                 // B8
    kUp | kDown | kLeft,           // B9
    kUp | kDown,                   // BA
    kDown | kLeft,                 // BB
    kUp | kLeft,                   // BC
    kUp | kLeft,                   // BD
    kUp | kLeft,                   // BE
    kDown | kLeft,                 // BF
    kUp | kRight,                  // C0
    kUp | kLeft | kRight,          // C1
    kDown | kLeft | kRight,        // C2
    kUp | kDown | kRight,          // C3
    kLeft | kRight,                // C4
    kUp | kDown | kLeft | kRight,  // C5
    kUp | kDown | kRight,          // C6
    kUp | kDown | kRight,          // C7
    kUp | kRight,                  // C8
    kDown | kRight,                // C9
    kUp | kLeft | kRight,          // CA
    kDown | kLeft | kRight,        // CB
    kUp | kDown | kRight,          // CC
    kLeft | kRight,                // CD
    kUp | kDown | kLeft | kRight,  // CE
    kUp | kLeft | kRight,          // CF
    kUp | kLeft | kRight,          // D0
    kDown | kLeft | kRight,        // D1
    kDown | kLeft | kRight,        // D2
    kUp | kRight,                  // D3
    kUp | kRight,                  // D4
    kDown | kRight,                // D5
    kDown | kRight,                // D6
    kUp | kDown | kLeft | kRight,  // D7
    kUp | kDown | kLeft | kRight,  // D8
    kUp | kLeft,                   // D9
    kDown | kRight,                // DA
};

LineGlyph GlyphOfArms(unsigned arms) {
  switch (arms) {
    case kUp | kDown:
      return LineGlyph::kVertical;
    case kLeft | kRight:
      return LineGlyph::kHorizontal;
    case kDown | kRight:
      return LineGlyph::kUpperLeft;
    case kDown | kLeft:
      return LineGlyph::kUpperRight;
    case kUp | kRight:
      return LineGlyph::kLowerLeft;
    case kUp | kLeft:
      return LineGlyph::kLowerRight;
    case kUp | kDown | kRight:
      return LineGlyph::kLeftTee;
    case kUp | kDown | kLeft:
      return LineGlyph::kRightTee;
    case kUp | kLeft | kRight:
      return LineGlyph::kBottomTee;
    case kDown | kLeft | kRight:
      return LineGlyph::kTopTee;
    default:
      return LineGlyph::kCross;
  }
}

}  // namespace

LineGlyph LineGlyphOf(std::uint8_t code) {
  if (code >= 0xB0 && code <= 0xB2) return LineGlyph::kShade;
  if (code >= 0xB3 && code <= 0xDA) return GlyphOfArms(kArms[code - 0xB3]);
  if ((code >= 0xDB && code <= 0xDF) || code == 0xFE) return LineGlyph::kBlock;
  return LineGlyph::kNone;
}

}  // namespace vorkel::platform
