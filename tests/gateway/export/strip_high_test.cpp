// Control characters and code page 437 characters made plain for Internet readers.
#include "gateway/export/strip_high.h"

#include <gtest/gtest.h>

#include <string>

namespace vorkel::test {
namespace {

using namespace std::string_literals;

// A tab, CR, LF and character 127 stay as they are, while codes such as 0, 1, 27 and 31 each
// become one star. The s suffix keeps the leading NUL in the second row; a plain literal would end
// there and give an empty text.
TEST(StripHighTest, ControlCharactersBecomeStarsWithOrWithoutStripHigh) {
  const struct {
    std::string text;
    std::string expected;
  } kCases[] = {
      {"\x01"
       "a\x1b\tb\x7f\n\r"s,
       "*a*\tb\x7f\n\r"},
      {"\0\x1f "s, "** "},
  };
  for (const bool stripHigh : {false, true}) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(testing::PrintToString(c.text) + (stripHigh ? " stripped" : " kept"));
      std::string text = c.text;
      exporting::ReplaceUnprintable(text, stripHigh);
      EXPECT_EQ(text, c.expected);
    }
  }
}

TEST(StripHighTest, HighCharactersPassUnchangedWithoutStripHigh) {
  std::string all;
  // The counter is an int because an 8-bit type would wrap before reaching 256 and the loop would
  // not end.
  for (int code = 128; code < 256; ++code) all += static_cast<char>(code);
  std::string text = all;
  exporting::ReplaceUnprintable(text, false);
  EXPECT_EQ(text, all);
}

// One character may become two or three, so the text can grow: 0xE1 gives "ss" and 0xAB gives
// "1/2".
TEST(StripHighTest, LettersLoseTheirAccentsAndGraphicsBecomeAscii) {
  const struct {
    std::string text;
    std::string expected;
  } kCases[] = {
      {"\x81"
       "ber M\x84"
       "dchen",
       "uber Madchen"},
      {"Stra\xe1"
       "e",
       "Strasse"},
      {"\x8e\x99\x9a \x84\x94\x81", "AOU aou"},
      {"caf\x82 na\x8bve \x87", "cafe naive c"},
      {"\x91\x92", "aeAE"},
      {"\xc9\xcd\xbb\r\xba\xb3\r\xc8\xc4\xbc", "+-+\r||\r+-+"},
      {"\xb0\xb1\xb2\xdb\xdf", "***##"},
      {"\xda\xbf\xc0\xd9\xc5\xb4", "++++++"},
      {"\xfa\xf9\xf8", ".*d"},
      {"a\x8d"
       "b",
       "a\nb"},
      {"\xab \xf1", "1/2 +-"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    std::string text = c.text;
    exporting::ReplaceUnprintable(text, true);
    EXPECT_EQ(text, c.expected);
  }
}

// Plain characters are skipped eight at a time: a character to replace is found wherever it
// lies in such a block.
TEST(StripHighTest, EveryPositionOfALongTextIsLookedAt) {
  // With at = 7 the character 1 is the last of the first block and 0x81 the first of the second,
  // so replacements on both sides of a block border are covered. 0xE1 also lengthens the text,
  // which must not disturb the 20 plain characters behind it.
  for (std::size_t at = 0; at < 24; ++at) {
    SCOPED_TRACE(at);
    std::string text = std::string(at, 'a') + "\x01\x81\xe1" + std::string(20, 'b');
    exporting::ReplaceUnprintable(text, true);
    EXPECT_EQ(text, std::string(at, 'a') + "*uss" + std::string(20, 'b'));
  }
}

// Clearing the top bit made ü the control-line mark and á a blank.
TEST(StripHighTest, NoHighCodeBecomesAControlCharacter) {
  for (int code = 128; code < 256; ++code) {
    SCOPED_TRACE(code);
    const std::string_view plain = exporting::HighSubstitute(static_cast<unsigned char>(code));
    // An empty substitute would let the loop below pass without checking anything.
    ASSERT_FALSE(plain.empty());
    for (const char c : plain) {
      if (code == 141) {
        EXPECT_EQ(c, '\n');
      } else {
        EXPECT_TRUE(c >= ' ' && c <= '~') << static_cast<int>(c);
      }
    }
    // The replacement in a text must agree with the single lookup for each high code.
    std::string text(1, static_cast<char>(code));
    exporting::ReplaceUnprintable(text, true);
    EXPECT_EQ(text, plain);
  }
}

}  // namespace
}  // namespace vorkel::test
