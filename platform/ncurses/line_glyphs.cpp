// The code page 437 frame and shade characters as the terminal's line-drawing set.
#include "platform/ncurses/line_glyphs.h"

#include <array>

namespace vorkel::platform {

namespace {

enum Arm : unsigned { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };

// The arms of the box drawing characters 0xB3 to 0xDA, single and double alike.
constexpr std::array<unsigned, 0xDA - 0xB3 + 1> kArms{
    kUp | kDown,                  kUp | kDown | kLeft,          kUp | kDown | kLeft,  // B3 B4 B5
    kUp | kDown | kLeft,          kDown | kLeft,                kDown | kLeft,        // B6 B7 B8
    kUp | kDown | kLeft,          kUp | kDown,                  kDown | kLeft,        // B9 BA BB
    kUp | kLeft,                  kUp | kLeft,                  kUp | kLeft,          // BC BD BE
    kDown | kLeft,                kUp | kRight,                 kUp | kLeft | kRight,  // BF C0 C1
    kDown | kLeft | kRight,       kUp | kDown | kRight,         kLeft | kRight,        // C2 C3 C4
    kUp | kDown | kLeft | kRight, kUp | kDown | kRight,         kUp | kDown | kRight,  // C5 C6 C7
    kUp | kRight,                 kDown | kRight,               kUp | kLeft | kRight,  // C8 C9 CA
    kDown | kLeft | kRight,       kUp | kDown | kRight,         kLeft | kRight,        // CB CC CD
    kUp | kDown | kLeft | kRight, kUp | kLeft | kRight,         kUp | kLeft | kRight,  // CE CF D0
    kDown | kLeft | kRight,       kDown | kLeft | kRight,       kUp | kRight,          // D1 D2 D3
    kUp | kRight,                 kDown | kRight,               kDown | kRight,        // D4 D5 D6
    kUp | kDown | kLeft | kRight, kUp | kDown | kLeft | kRight, kUp | kLeft,           // D7 D8 D9
    kDown | kRight,                                                                    // DA
};

LineGlyph GlyphOfArms(unsigned arms) {
  switch (arms) {
    case kUp | kDown: return LineGlyph::kVertical;
    case kLeft | kRight: return LineGlyph::kHorizontal;
    case kDown | kRight: return LineGlyph::kUpperLeft;
    case kDown | kLeft: return LineGlyph::kUpperRight;
    case kUp | kRight: return LineGlyph::kLowerLeft;
    case kUp | kLeft: return LineGlyph::kLowerRight;
    case kUp | kDown | kRight: return LineGlyph::kLeftTee;
    case kUp | kDown | kLeft: return LineGlyph::kRightTee;
    case kUp | kLeft | kRight: return LineGlyph::kBottomTee;
    case kDown | kLeft | kRight: return LineGlyph::kTopTee;
    default: return LineGlyph::kCross;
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
