// Value forms of a configuration line: plain value, directory form, numbers, attribute words.
#include "common/config/config_values.h"

#include <gtest/gtest.h>

#include <string>

#include "common/config/config_line.h"
#include "common/text/ascii_text.h"

namespace vorkel::config {
namespace {

TEST(SplitConfigLine, TakesTheValueAfterTheFirstColonAndCutsTheComment) {
  const struct {
    std::string line;
    std::string key;
    std::string plain;
    std::string directoryForm;
  } kCases[] = {
      {"NetMail dir: C:\\MAIL ; stored netmail", "NetMai", "C:\\MAIL", "C:\\MAIL\\"},
      // the only colon is the drive colon: the value starts after it
      {"NetMail C:\\MAIL", "NetMai", "\\MAIL", "\\MAIL\\"},
      // no colon at all: the whole trimmed line, key included
      {"  Your Name Jane  ", "  Your", "Your Name Jane", "Your Name Jane\\"},
      {"LogDrive: C:", "LogDri", "C:", "C:\\"},
      {"LogDrive: C:\\GATE\\", "LogDri", "C:\\GATE\\", "C:\\GATE\\"},
      {"LogDrive: /srv/gate/", "LogDri", "/srv/gate/", "/srv/gate/"},
      {"LogDrive:   ", "LogDri", "", ""},
      {"LogDrive: ; nothing but a comment", "LogDri", "", ""},
      {"Origin: a ; b ; c", "Origin", "a", "a\\"},
      {"Origin:: x", "Origin", ": x", ": x\\"},
      // only blanks are trimmed: tabs stay in the value
      {"Archiver:\tZIP\t", "Archiv", "\tZIP\t", "\tZIP\t\\"},
      {"Short", "", "Short", "Short\\"},
      // NUL bytes are kept like any other byte
      {std::string("Origin: a\0b", 11), "Origin", std::string("a\0b", 3), std::string("a\0b\\", 4)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    ConfigLine parts = SplitConfigLine(c.line);
    EXPECT_EQ(parts.key, c.key);
    EXPECT_EQ(parts.plain, c.plain);
    EXPECT_EQ(parts.directoryForm, c.directoryForm);
    EXPECT_EQ(parts.upper, text::UpperCased(c.plain));
  }
}

TEST(UpperCase, ChangesAsciiLettersOnly) {
  EXPECT_EQ(text::UpperCased("yes, None\x84\xe9z"), "YES, NONE\x84\xe9Z");
}

TEST(ReadConfigNumber, RoundsHalvesToEvenAndClampsTo16Bits) {
  const struct {
    std::string text;
    int expected;
  } kCases[] = {
      {"2.5", 2},
      {"3.5", 4},
      {"-2.5", -2},
      {"1.5", 2},
      {"0.5", 0},
      {"2.4999", 2},
      {"2.51", 3},
      {"-7", -7},
      {"50 lines", 50},
      {"12abc", 12},
      {"+12", 12},
      {".5", 0},
      {"7.", 7},
      {"\t 30", 30},
      {"1e3", 1},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {".", 0},
      {"- 5", 0},
      {"32767", 32767},
      {"32767.5", 32767},
      {"32768", 32767},
      {"99999", 32767},
      {"-32768", -32768},
      {"-32769", -32768},
      {"-99999", -32768},
      {"-32768.5", -32768},
      {std::string(100'000, '9'), 32767},
      {"-" + std::string(100'000, '9'), -32768},
      {"0." + std::string(400, '0') + "1", 0},
      {std::string(400, '0') + "42", 42},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(ReadConfigNumber(c.text), c.expected);
  }
}

TEST(HoldsNoNumber, OnlyTextWithoutALeadingNumber) {
  const struct {
    const char* text;
    bool noNumber;
  } kCases[] = {
      {"two", true},    {"-", true},      {".", true},    {"- 5", true}, {"x12", true},
      {"\tabc", true},  {"12abc", false}, {".5", false},  {"0", false},  {"-7", false},
      {"\t 30", false}, {"", false},      {" \t", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(HoldsNoNumber(c.text), c.noNumber);
  }
}

TEST(ReadAttributeWord, AddsTheValuesOfExactNamesSeparatedBySingleBlanks) {
  const struct {
    const char* text;
    int expected;
  } kCases[] = {
      {"Pvt Csh K/S", 131},
      {"pvt", 0},       // case matters
      {"Csh Csh", 4},   // a name given twice adds twice
      {"Pvt  Csh", 3},  // the empty name between doubled blanks is skipped
      {" Pvt ", 1},
      {"Pvt\tCsh", 0},  // a tab is part of the name
      {"Lcl Hld Nop Req", 256 + 512 + 1024 + 2048},
      {"Pvt Csh Rec Snt Att Trs Orp K/S Lcl Hld Nop Req RRR Rct Aud Upd", 65535},
      {"Upd Upd Pvt", 1},  // kept modulo 65536
      {"Crash Hold", 0},
      {"", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadAttributeWord(c.text), c.expected);
  }
}

}  // namespace
}  // namespace vorkel::config
