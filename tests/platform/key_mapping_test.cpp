// Terminal keys to the PC key codes, without a terminal.
#include "platform/ncurses/key_mapping.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.h"

namespace vorkel::platform {
namespace {

using namespace key;

// Covers the forms in which a key reaches the program: a curses name, a raw escape sequence or a
// typed character. SequenceComplete tells a reader when it has collected enough bytes for
// PcKeyFromSequence. Input that has no PC key gives kNone.
TEST(KeyMappingTest, CursesKeyNames) {
  // In names such as kLFT5 the 5 is the terminal's modifier number for Ctrl.
  const struct {
    const char* name;
    int key;
  } kTestCase[] = {
      {"KEY_F(1)", kF1},
      {"KEY_F(10)", kF10},
      {"KEY_F(5)", kF5},
      {"KEY_HOME", kHome},
      {"KEY_UP", kUp},
      {"KEY_PPAGE", kPgUp},
      {"KEY_LEFT", kLeft},
      {"KEY_RIGHT", kRight},
      {"KEY_END", kEnd},
      {"KEY_DOWN", kDown},
      {"KEY_NPAGE", kPgDn},
      {"KEY_IC", kIns},
      {"KEY_DC", kDel},
      {"KEY_BTAB", kShiftTab},
      {"kLFT5", kCtrlLeft},
      {"kRIT5", kCtrlRight},
      {"kEND5", kCtrlEnd},
      {"kHOM5", kCtrlHome},
      {"KEY_BACKSPACE", kBackspace},
      {"KEY_ENTER", kEnter},
      {"KEY_F(11)", kNone},
      {"KEY_RESIZE", kNone},
  };
  for (const auto& c : kTestCase) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PcKeyFromCursesName(c.name), c.key);
  }
}

TEST(KeyMappingTest, EscapeSequences) {
  // Terminals differ in what they send, so one key has several rows: "[1;5F" and "[8^" are both
  // Ctrl-End, "OP" and "[[A" both F1.
  const struct {
    // Some literals are split after \x1b because a hex escape takes in every hex digit that
    // follows: "\x1b1" would be read as one number.
    std::string bytes;
    int key;
  } kTestCase[] = {
      {"\x1b", kEscape},
      {"\x1b"
       "1",
       kAlt1},
      {"\x1b"
       "9",
       kAlt9},
      {"\x1b"
       "0",
       kAlt0},
      {"\x1b[1;5D", kCtrlLeft},
      {"\x1b[1;5C", kCtrlRight},
      {"\x1bOd", kCtrlLeft},
      {"\x1b[1;5F", kCtrlEnd},
      {"\x1b[1;5H", kCtrlHome},
      {"\x1b[8^", kCtrlEnd},
      {"\x1b[7^", kCtrlHome},
      {"\x1b[Z", kShiftTab},
      {"\x1b[A", kUp},
      {"\x1bOB", kDown},
      {"\x1b[3~", kDel},
      {"\x1b[2~", kIns},
      {"\x1b[5~", kPgUp},
      {"\x1b[6~", kPgDn},
      {"\x1b[H", kHome},
      {"\x1b[4~", kEnd},
      {"\x1bOP", kF1},
      {"\x1b[21~", kF10},
      {"\x1b[[A", kF1},
      {"\x1bx", kNone},
      {"\x1b[99~", kNone},
      {"A", kNone},
  };
  for (const auto& c : kTestCase) {
    // The trace leaves out the escape character, so each row needs at least one byte.
    SCOPED_TRACE(c.bytes.substr(1));
    EXPECT_EQ(PcKeyFromSequence(c.bytes), c.key);
  }
}

TEST(KeyMappingTest, SequenceEndsAtItsFinalByte) {
  // A lone escape may still be the start of a sequence, so it counts as incomplete although it is
  // also a key. After "[[" one more byte must follow, even though "[" could end other sequences.
  const struct {
    std::string bytes;
    bool complete;
  } kTestCase[] = {
      {"\x1b", false},
      {"\x1b"
       "1",
       true},
      {"\x1b[", false},
      {"\x1b[1", false},
      {"\x1b[1;5", false},
      {"\x1b[1;5D", true},
      {"\x1bO", false},
      {"\x1bOP", true},
      {"\x1b[[", false},
      {"\x1b[[A", true},
      {"\x1b[3~", true},
      {"\x1b[Z", true},
  };
  for (const auto& c : kTestCase) {
    SCOPED_TRACE(c.bytes.substr(1));
    EXPECT_EQ(SequenceComplete(c.bytes), c.complete);
  }
}

TEST(KeyMappingTest, TypedCharacters) {
  // Letters get their code page 437 codes, so é is 0x82 and not its Unicode value 0xE9. The euro
  // sign is not in that page. Both 0x7F and \b mean Backspace, since terminals send either.
  const struct {
    char32_t c;
    int key;
  } kTestCase[] = {
      {U'a', 'a'},         {U'\r', kEnter}, {U'\n', kEnter}, {U'\t', kTab}, {0x7F, kBackspace},
      {U'\b', kBackspace}, {0x03, 3},       {U'é', 0x82},    {U'ü', 0x81},  {U'£', 0x9C},
      {U'ß', 0xE1},        {U'€', kNone},   {0xA0, kNone},
  };
  for (const auto& c : kTestCase) {
    SCOPED_TRACE(static_cast<int>(c.c));
    EXPECT_EQ(PcKeyFromCharacter(c.c), c.key);
  }
}

}  // namespace
}  // namespace vorkel::platform
