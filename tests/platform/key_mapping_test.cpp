// Terminal keys to the PC key codes, without a terminal.
#include "platform/ncurses/key_mapping.h"

#include <gtest/gtest.h>

#include <string>

namespace vorkel::platform {
namespace {

TEST(KeyMappingTest, CursesKeyNames) {
  const struct {
    const char* name;
    int key;
  } kTestCase[] = {
      {"KEY_F(1)", 314},  {"KEY_F(10)", 323}, {"KEY_F(5)", 318},   {"KEY_HOME", 326},
      {"KEY_UP", 327},    {"KEY_PPAGE", 328}, {"KEY_LEFT", 330},   {"KEY_RIGHT", 332},
      {"KEY_END", 334},   {"KEY_DOWN", 335},  {"KEY_NPAGE", 336},  {"KEY_IC", 337},
      {"KEY_DC", 338},    {"KEY_BTAB", 270},  {"kLFT5", 370},      {"kRIT5", 371},
      {"KEY_BACKSPACE", 8}, {"KEY_ENTER", 13}, {"KEY_F(11)", 0},   {"KEY_RESIZE", 0},
  };
  for (const auto& c : kTestCase) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PcKeyFromCursesName(c.name), c.key);
  }
}

TEST(KeyMappingTest, EscapeSequences) {
  const struct {
    std::string bytes;
    int key;
  } kTestCase[] = {
      {"\x1b", 27},          {"\x1b" "1", 375},     {"\x1b" "9", 383},    {"\x1b" "0", 384},
      {"\x1b[1;5D", 370},    {"\x1b[1;5C", 371},    {"\x1bOd", 370},      {"\x1b[Z", 270},
      {"\x1b[A", 327},       {"\x1bOB", 335},       {"\x1b[3~", 338},     {"\x1b[2~", 337},
      {"\x1b[5~", 328},      {"\x1b[6~", 336},      {"\x1b[H", 326},      {"\x1b[4~", 334},
      {"\x1bOP", 314},       {"\x1b[21~", 323},     {"\x1b[[A", 314},     {"\x1bx", 0},
      {"\x1b[99~", 0},       {"A", 0},
  };
  for (const auto& c : kTestCase) {
    SCOPED_TRACE(c.bytes.substr(1));
    EXPECT_EQ(PcKeyFromSequence(c.bytes), c.key);
  }
}

TEST(KeyMappingTest, SequenceEndsAtItsFinalByte) {
  const struct {
    std::string bytes;
    bool complete;
  } kTestCase[] = {
      {"\x1b", false},   {"\x1b" "1", true},    {"\x1b[", false},   {"\x1b[1", false},
      {"\x1b[1;5", false}, {"\x1b[1;5D", true}, {"\x1bO", false},   {"\x1bOP", true},
      {"\x1b[[", false}, {"\x1b[[A", true},     {"\x1b[3~", true},  {"\x1b[Z", true},
  };
  for (const auto& c : kTestCase) {
    SCOPED_TRACE(c.bytes.substr(1));
    EXPECT_EQ(SequenceComplete(c.bytes), c.complete);
  }
}

TEST(KeyMappingTest, TypedCharacters) {
  const struct {
    char32_t c;
    int key;
  } kTestCase[] = {
      {U'a', 'a'}, {U'\r', 13}, {U'\n', 13}, {U'\t', 9}, {0x7F, 8}, {U'\b', 8}, {0x03, 3},
      {U'é', 0x82}, {U'ü', 0x81}, {U'£', 0x9C}, {U'ß', 0xE1}, {U'€', 0}, {0xA0, 0},
  };
  for (const auto& c : kTestCase) {
    SCOPED_TRACE(static_cast<int>(c.c));
    EXPECT_EQ(PcKeyFromCharacter(c.c), c.key);
  }
}

}  // namespace
}  // namespace vorkel::platform
