// Charset conversion with transliteration, UTF-8 validity and the guess for undeclared text.
#include "common/text/charset_conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace vorkel::text {
namespace {

using namespace std::string_literals;

TEST(CharsetConversionTest, Utf8IsValidOnlyInItsShortestForms) {
  const struct {
    std::string text;
    bool valid;
  } kCases[] = {
      {"", true},
      {"plain", true},
      {"J\xC3\xB6rg \xE2\x82\xAC \xF0\x9F\x98\x80", true},
      {"\xC3", false},              // cut short
      {"\xC0\xAF", false},          // an overlong "/"
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"caf\xE9", false},           // Latin-1
      {"\x80", false},              // a lone continuation byte
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsValidUtf8(c.text), c.valid);
    EXPECT_EQ(GuessedCharset(c.text), c.valid ? "UTF-8" : "ISO-8859-1");
  }
}

TEST(CharsetConversionTest, CharactersTheTargetLacksAreTransliterated) {
  const struct {
    std::string from, to, text, want;
  } kCases[] = {
      {"UTF-8", "CP437", "J\xC3\xB6rg M\xC3\xBCller", "J\x94rg M\x81ller"},
      {"UTF-8", "CP437", "5 \xE2\x82\xAC", "5 EUR"},
      {"UTF-8", "CP437", "a \xE2\x80\x94 b \xE2\x80\x93 c", "a - b - c"},
      {"UTF-8", "CP437", "\xC4\x85\xC5\x82\xC5\xBD", "alZ"},  // ą ł Ž: no such letters
      {"UTF-8", "CP437", "\xE6\x97\xA5", "?"},                // nothing to write it with
      {"UTF-8", "KOI8-R", "\xD0\x9F\xD1\x80\xD0\xB8", "\xF0\xD2\xC9"},
      {"UTF-8", "CP866", "\xD0\x9F\xD1\x80\xD0\xB8", "\x8F\xE0\xA8"},
      {"ISO-8859-1", "UTF-8", "caf\xE9", "caf\xC3\xA9"},
      {"ISO-8859-1", "CP850", "\xF8", "\x9B"},  // ø, which CP850 has and CP437 not
      // UTF-8 to UTF-8 keeps the long dash: only a target without it gets the hyphen.
      {"UTF-8", "UTF-8", "a \xE2\x80\x94 b", "a \xE2\x80\x94 b"},
      // Charsets that write other characters with ASCII bytes go through iconv whole.
      {"ISO-2022-JP", "UTF-8", "a \x1B$B$3$s\x1B(B b", "a \xE3\x81\x93\xE3\x82\x93 b"},
      {"UTF-7", "CP437", "5 +IKw-", "5 EUR"},
      // Bytes that are no character of the source become "?", the rest is kept.
      {"UTF-8", "CP437", "Caf\xE9 \xFF ok", "Caf? ? ok"},
      {"UTF-8", "CP437", "cut \xC3", "cut ?"},
      {"UTF-8", "CP437", "a\0b"s, "a\0b"s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.from + " to " + c.to + ": " + c.text);
    EXPECT_EQ(ConvertCharset(c.text, c.from, c.to), c.want);
  }
}

TEST(CharsetConversionTest, AFieldOfUtf8IsCutBetweenCharacters) {
  const struct {
    std::string text;
    std::size_t maxBytes;
    std::string want;
  } kCases[] = {
      {"abc", 5, "abc"},
      {"ab\xC3\xBC", 4, "ab\xC3\xBC"},
      {"ab\xC3\xBC", 3, "ab"},  // not half of the ü
      {"a\xE2\x82\xAC"
       "b",
       3, "a"},  // nor two thirds of the euro sign
      {"a\xF0\x9F\x98\x80", 4, "a"},
      {"\xE2\x82\xAC", 0, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WholeUtf8Characters(c.text, c.maxBytes), c.want);
  }
}

TEST(CharsetConversionTest, UnknownSourceCharsetIsGuessed) {
  const struct {
    std::string text, want;
  } kCases[] = {
      {"Gr\xC3\xBC\xC3\x9F"
       "e",
       "Gr\x81\xE1"
       "e"},  // valid UTF-8
      {"Gr\xFC\xDF"
       "e",
       "Gr\x81\xE1"
       "e"},  // else Latin-1
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(CharsetConverter("x-no-such-charset", "CP437").Usable());
    EXPECT_EQ(ConvertCharset(c.text, "x-no-such-charset", "CP437"), c.want);
  }
}

TEST(CharsetConversionTest, OneConverterGivesEachTextItsOwnConversion) {
  // One converter for all, in this order: a run it met before must come out as it did then,
  // and a run that only starts or contains an earlier one must not come out as that one.
  CharsetConverter converter("UTF-8", "CP437");
  const struct {
    std::string text, want;
  } kCases[] = {
      {"M\xC3\xBC\xC3\x9Fig", "M\x81\xE1ig"},
      {"\xC3\xBC \xC3\xBC\xC3\x9F \xC3\xBC", "\x81 \x81\xE1 \x81"},
      {"\xC3\xB6 \xC3\xBC", "\x94 \x81"},
      {"a \xE2\x80\x94 b \xE2\x80\x94\xC3\xBC", "a - b -\x81"},
      {"5 \xE2\x82\xAC, 6 \xE2\x82\xAC", "5 EUR, 6 EUR"},
      {"\xFF \xC3\xBC\xFF \xFF", "? \x81? ?"},
      {"cut \xC3", "cut ?"},
      {"cut \xC3\xBC\xC3", "cut \x81?"},
      {"M\xC3\xBC\xC3\x9Fig", "M\x81\xE1ig"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(converter.Convert(c.text), c.want);
  }
}

TEST(CharsetConversionTest, TextOfMoreDistinctRunsThanAreKeptConvertsWhole) {
  // Latin-1 byte b is U+00b, two UTF-8 bytes; 2,000 different two-byte words fill what a
  // converter keeps of its runs, and every one of them must still be converted.
  CharsetConverter converter("ISO-8859-1", "UTF-8");
  const auto utf8Of = [](unsigned char b) {
    return std::string{static_cast<char>(0xC0 | (b >> 6)), static_cast<char>(0x80 | (b & 0x3F))};
  };
  std::string text, want;
  for (int i = 0; i < 2000; ++i) {
    const auto first = static_cast<unsigned char>(0x80 + i % 128);
    const auto second = static_cast<unsigned char>(0x80 + i / 128);
    text += std::string{static_cast<char>(first), static_cast<char>(second)} + " ";
    want += utf8Of(first) + utf8Of(second) + " ";
  }
  EXPECT_EQ(converter.Convert(text), want);
  EXPECT_EQ(converter.Convert(text), want);
}

TEST(CharsetConversionTest, LongTextGrowsTheOutputAsNeeded) {
  // Every Latin-1 byte becomes two UTF-8 bytes, every "€" three CP437 letters.
  const std::string latin1(100'000, '\xE9');
  std::string doubled;
  for (int i = 0; i < 100'000; ++i) doubled += "\xC3\xA9";
  EXPECT_EQ(ConvertCharset(latin1, "ISO-8859-1", "UTF-8"), doubled);
  std::string euros;
  for (int i = 0; i < 10'000; ++i) euros += "\xE2\x82\xAC";
  std::string eur;
  for (int i = 0; i < 10'000; ++i) eur += "EUR";
  EXPECT_EQ(ConvertCharset(euros, "UTF-8", "CP437"), eur);
}

}  // namespace
}  // namespace vorkel::text
