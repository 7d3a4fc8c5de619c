// The code page 437 frame and shade characters as the terminal's line-drawing set.
#include "platform/ncurses/line_glyphs.h"

#include <iterator>
#include <string_view>

namespace vorkel::platform {

namespace {

// The arms (Up, Down, Left, Right) of the box drawing characters 0xB3 to 0xDA, single and
// double lines alike.
constexpr std::string_view kArms[] = {
    "UD",  "UDL", "UDL",  "UDL",  "DL",   "DL",   "UDL", "UD",   // B3 to BA
    "DL",  "UL",  "UL",   "UL",   "DL",   "UR",   "ULR", "DLR",  // BB to C2
    "UDR", "LR",  "UDLR", "UDR",  "UDR",  "UR",   "DR",  "ULR",  // C3 to CA
    "DLR", "UDR", "LR",   "UDLR", "ULR",  "ULR",  "DLR", "DLR",  // CB to D2
    "UR",  "UR",  "DR",   "DR",   "UDLR", "UDLR", "UL",  "DR",   // D3 to DA
};

struct Shape {
  std::string_view arms;
  LineGlyph glyph;
};

constexpr Shape kShapes[] = {
    {"UD", LineGlyph::kVertical},   {"LR", LineGlyph::kHorizontal}, {"DR", LineGlyph::kUpperLeft},
    {"DL", LineGlyph::kUpperRight}, {"UR", LineGlyph::kLowerLeft},  {"UL", LineGlyph::kLowerRight},
    {"UDR", LineGlyph::kLeftTee},   {"UDL", LineGlyph::kRightTee},  {"ULR", LineGlyph::kBottomTee},
    {"DLR", LineGlyph::kTopTee},    {"UDLR", LineGlyph::kCross},
};

LineGlyph GlyphOfArms(std::string_view arms) {
  for (const Shape& shape : kShapes)
    if (shape.arms == arms) return shape.glyph;
  return LineGlyph::kNone;
}

}  // namespace

LineGlyph LineGlyphOf(std::uint8_t code) {
  static_assert(std::size(kArms) == 0xDA - 0xB3 + 1);
  if (code >= 0xB0 && code <= 0xB2) return LineGlyph::kShade;
  if (code >= 0xB3 && code <= 0xDA) return GlyphOfArms(kArms[code - 0xB3]);
  if ((code >= 0xDB && code <= 0xDF) || code == 0xFE) return LineGlyph::kBlock;
  return LineGlyph::kNone;
}

}  // namespace vorkel::platform
