// Frame and shade characters as the terminal's line-drawing set, for terminals without UTF-8.
#include "platform/ncurses/line_glyphs.h"

#include <gtest/gtest.h>

namespace vorkel::platform {
namespace {

TEST(LineGlyphsTest, FramesOfBothWindowSetsAndTheMainScreen) {
  const struct {
    int code;
    LineGlyph glyph;
  } kCases[] = {
      // The double-line set: corners, lines, tees.
      {0xC9, LineGlyph::kUpperLeft},
      {0xBB, LineGlyph::kUpperRight},
      {0xC8, LineGlyph::kLowerLeft},
      {0xBC, LineGlyph::kLowerRight},
      {0xCD, LineGlyph::kHorizontal},
      {0xBA, LineGlyph::kVertical},
      {0xCC, LineGlyph::kLeftTee},
      {0xB9, LineGlyph::kRightTee},
      // The single-line set.
      {0xDA, LineGlyph::kUpperLeft},
      {0xBF, LineGlyph::kUpperRight},
      {0xC0, LineGlyph::kLowerLeft},
      {0xD9, LineGlyph::kLowerRight},
      {0xC4, LineGlyph::kHorizontal},
      {0xB3, LineGlyph::kVertical},
      {0xC3, LineGlyph::kLeftTee},
      {0xB4, LineGlyph::kRightTee},
      // Mixed lines take the shape of their arms.
      {0xD5, LineGlyph::kUpperLeft},
      {0xBD, LineGlyph::kLowerRight},
      {0xCA, LineGlyph::kBottomTee},
      {0xD2, LineGlyph::kTopTee},
      {0xCE, LineGlyph::kCross},
      {0xD8, LineGlyph::kCross},
      // The line editor's filler and the blocks.
      {0xB0, LineGlyph::kShade},
      {0xB2, LineGlyph::kShade},
      {0xDB, LineGlyph::kBlock},
      {0xDF, LineGlyph::kBlock},
      {0xFE, LineGlyph::kBlock},
      // Everything else keeps its own character.
      {'A', LineGlyph::kNone},
      {0x82, LineGlyph::kNone},
      {0xE0, LineGlyph::kNone},
      {0x00, LineGlyph::kNone},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(LineGlyphOf(static_cast<std::uint8_t>(c.code)), c.glyph);
  }
}

}  // namespace
}  // namespace vorkel::platform
