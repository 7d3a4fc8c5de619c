// The code page 437 frame and shade characters as the terminal's own line-drawing set, for a
// terminal whose character set is not UTF-8.
#pragma once
#include <cstdint>

namespace vorkel::platform {

/// The shapes the alternate character set of every terminal has (terminfo's acsc).  Double
/// and mixed lines become single ones.
enum class LineGlyph {
  kNone,  // not a frame or shade character: drawn as its Unicode character
  kUpperLeft,
  kUpperRight,
  kLowerLeft,
  kLowerRight,
  kHorizontal,
  kVertical,
  kLeftTee,    // lines up, down and right
  kRightTee,   // up, down and left
  kBottomTee,  // up, left and right
  kTopTee,     // down, left and right
  kCross,
  kShade,  // the three shades
  kBlock,  // the full and half blocks, the small square
};

LineGlyph LineGlyphOf(std::uint8_t code);

}  // namespace vorkel::platform
