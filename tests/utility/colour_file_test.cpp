// COLOR.DAT's text: the bytes written, read back, and files that are short or garbage.
#include "utility/colour_file.h"

#include <gtest/gtest.h>

#include <string>

namespace vorkel::utility {
namespace {

// Checks the text form of the colour slots in both directions: ColourFileText writes one "text ,
// background" line for each of the eleven slots, and ReadColourText fills slots from such lines
// and returns how many it took. Lines repeats one line with CR LF ends to build long input.
std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\r\n";
  return text;
}

TEST(ColourFileTest, TheEGADefaultsAsBytes) {
  EXPECT_EQ(ColourFileText(DefaultColours("EGA")),
            " 7 , 0 \r\n 11 , 1 \r\n 0 , 3 \r\n 0 , 2 \r\n 7 , 5 \r\n 14 , 4 \r\n"
            " 0 , 6 \r\n 14 , 1 \r\n 5 , 6 \r\n 13 , 5 \r\n 15 , 0 \r\n");
}

TEST(ColourFileTest, EveryKindsDefaultsComeBackAsWritten) {
  for (const char* kind : {"EGA", "CGA", "MONO"}) {
    SCOPED_TRACE(kind);
    // Starts from zeroed pairs rather than the defaults, so a slot the reader missed would show up
    // in the second text.
    ColourSlots read{};
    EXPECT_EQ(ReadColourText(ColourFileText(DefaultColours(kind)), read), 11);
    const std::string again = ColourFileText(read);
    EXPECT_EQ(again, ColourFileText(DefaultColours(kind)));
  }
}

// A line's position decides its slot, even after a bad line: "xx" uses up slot 0, so " 4 , 6 "
// lands in slot 1 and the count is 1.
TEST(ColourFileTest, ShortAndGarbledFilesKeepTheSlotsTheyCannotFill) {
  const ColourSlots start = DefaultColours("CGA");
  const struct {
    const char* name;
    // A std::string because the binary case begins with a zero byte, which would end a C string;
    // its length of 16 is given explicitly.
    std::string text;
    int taken;
    int slot;  // a slot to look at
    support::ColourPair pair;
  } kCases[] = {
      {"blanks and tabs around the numbers, LF line ends", "\t3 ,\t2  \n 9,7\n", 2, 0, {3, 2}},
      {"the second line of a two-line file", " 1 , 2 \r\n 9 , 7 \r\n", 2, 1, {9, 7}},
      {"a short file leaves the rest", " 1 , 2 \r\n", 1, 4, start[4]},
      {"foreground 16 is out of range", " 16 , 0 \r\n", 0, 0, start[0]},
      {"background 8 is out of range", " 1 , 8 \r\n", 0, 0, start[0]},
      {"a negative number", " -1 , 0 \r\n", 0, 0, start[0]},
      {"no comma", " 7 0 \r\n", 0, 0, start[0]},
      {"a word", " red , blue \r\n", 0, 0, start[0]},
      {"a third number", " 1 , 2 , 3 \r\n", 0, 0, start[0]},
      {"a bad line does not shift the next ones", "xx\r\n 4 , 6 \r\n", 1, 1, {4, 6}},
      {"binary bytes", std::string("\x00\xFF\x1B,\x01\r\n 2 , 3 \r\n", 16), 1, 1, {2, 3}},
      {"an empty file", "", 0, 0, start[0]},
      {"lines past the eleventh are not read",
       Lines(11, " 1 , 2 ") + " 3 , 4 \r\n",
       11,
       10,
       {1, 2}},
      {"a huge number", " 99999999999999999999 , 1 \r\n", 0, 0, start[0]},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, since slots without a usable line must still hold the starting
    // pair.
    ColourSlots slots = start;
    EXPECT_EQ(ReadColourText(c.text, slots), c.taken);
    const auto& pair = slots[static_cast<std::size_t>(c.slot)];
    EXPECT_EQ(pair.fg, c.pair.fg);
    EXPECT_EQ(pair.bg, c.pair.bg);
  }
}

}  // namespace
}  // namespace vorkel::utility
