// The line editor's key table on the working text, without the screen.
#include "utility/field_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace vorkel::utility {
namespace {

using namespace platform::key;

// Feeds keys one after another to ApplyEditKey and compares the working text, the cursor position
// and the result of the last key, with no screen involved. A Case holds the field at the start,
// the keys and what is wanted afterwards, and RunCases plays a table of them. Positions count from
// 1 and may lie beyond the text, up to the width of the field.
struct Case {
  const char* name;
  std::string text;
  int width;
  int position;
  bool insert;
  std::vector<int> keys;
  std::string wantText;
  int wantPosition;
  // Most cases end on an ordinary key, so this may be left out of a row.
  EditStep wantLastStep = EditStep::kGoOn;
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FieldEdit edit{c.text, c.width, c.position, c.insert};
    EditStep step = EditStep::kGoOn;
    // The step is overwritten by the next key, so results before the last go unchecked, and keys
    // after an accept or cancel would still be applied.
    for (int key : c.keys) step = ApplyEditKey(edit, MakeKeyPress(key));
    EXPECT_EQ(edit.text, c.wantText);
    EXPECT_EQ(edit.position, c.wantPosition);
    EXPECT_EQ(step, c.wantLastStep);
  }
}

TEST(FieldEditTest, TypedCharactersInTypeoverAndInsert) {
  // Typing at 6 behind "abc" puts blanks at 4 and 5 and the x at 6, where the cursor stays because
  // the width is 6. In the field of three, x lands on 3, the cursor cannot move on, and y replaces
  // it: "aby". Insert refuses with kNoRoom once the text fills the width, instead of pushing the
  // last character out.
  RunCases({
      {"typeover replaces", "abc", 6, 2, false, {'X'}, "aXc", 3},
      {"typeover past the end fills blanks", "abc", 6, 6, false, {'x'}, "abc  x", 6},
      {"the cursor stops at the width", "ab", 3, 3, false, {'x', 'y'}, "aby", 3},
      {"insert shifts the rest right", "abc", 6, 2, true, {'X'}, "aXbc", 3},
      {"insert past the end fills blanks", "ab", 6, 5, true, {'z'}, "ab  z", 6},
      {"insert into a full field does nothing",
       "abcdef",
       6,
       3,
       true,
       {'x'},
       "abcdef",
       3,
       EditStep::kNoRoom},
      {"Ins switches to insert", "abc", 6, 1, false, {kIns, 'X'}, "Xabc", 2},
      {"Ins twice is typeover again", "abc", 6, 1, false, {kIns, kIns, 'X'}, "Xbc", 2},
      {"characters above 127 are typed", "", 4, 1, false, {0x82, 0xE1}, "\x82\xE1", 3},
  });
}

TEST(FieldEditTest, CursorMoves) {
  // The position is kept from 1 to the width. Tab from 2 gives 7, but from 6 in a field of 8 it
  // stops at 8. End goes to the text length plus one, unless the text fills the field. The start
  // at 9 in a field of 5 is corrected even though kUp itself does nothing.
  RunCases({
      {"Left stops at 1", "abc", 6, 1, false, {kLeft}, "abc", 1},
      {"Right stops at the width", "abc", 4, 4, false, {kRight}, "abc", 4},
      {"Home", "abc", 6, 3, false, {kHome}, "abc", 1},
      {"End goes just after the text", "abc", 6, 1, false, {kEnd}, "abc", 4},
      {"End of a full field stays on the width", "abcd", 4, 1, false, {kEnd}, "abcd", 4},
      {"Tab moves five right", "", 20, 2, false, {kTab}, "", 7},
      {"Tab stops at the width", "", 8, 6, false, {kTab}, "", 8},
      {"Shift-Tab moves five left", "", 20, 12, false, {kShiftTab}, "", 7},
      {"Shift-Tab stops at 1", "", 20, 3, false, {kShiftTab}, "", 1},
      {"a start beyond the width is cut to it", "abc", 5, 9, false, {kUp}, "abc", 5},
      {"other special keys do nothing", "abc", 6, 2, false, {kPgDn, kF5, kCtrlHome}, "abc", 2},
  });
}

TEST(FieldEditTest, Deleting) {
  // Ctrl-End at 3 keeps the two characters before the cursor. Backspace deletes in insert mode
  // only. From 5, just behind "abcd", it removes the d; from 7 it first returns to 5 and deletes
  // nothing; from 3 it removes the b and the cursor follows to 2.
  RunCases({
      {"Del removes the character at the cursor", "abcd", 6, 2, false, {kDel}, "acd", 2},
      {"Del past the end does nothing", "ab", 6, 4, false, {kDel}, "ab", 4},
      {"Ctrl-End cuts at the cursor", "abcdef", 8, 3, false, {kCtrlEnd}, "ab", 3},
      {"Ctrl-End past the end does nothing", "ab", 8, 5, false, {kCtrlEnd}, "ab", 5},
      {"Backspace in typeover only moves left", "abc", 6, 3, false, {kBackspace}, "abc", 2},
      {"Backspace in typeover stops at 1", "abc", 6, 1, false, {kBackspace}, "abc", 1},
      // The four cases in insert mode, L = 4.
      {"insert Backspace at 1 does nothing", "abcd", 8, 1, true, {kBackspace}, "abcd", 1},
      {"insert Backspace just after the end removes the last",
       "abcd",
       8,
       5,
       true,
       {kBackspace},
       "abc",
       4},
      {"insert Backspace beyond the end only comes back",
       "abcd",
       8,
       7,
       true,
       {kBackspace},
       "abcd",
       5},
      {"insert Backspace inside removes the one before",
       "abcd",
       8,
       3,
       true,
       {kBackspace},
       "acd",
       2},
  });
}

TEST(FieldEditTest, WordMoves) {
  // The two directions split words differently. Ctrl-Right also stops after a point or hyphen and
  // skips blanks behind it: in "one.two three" it goes from 1 to 5 and then to 9. Ctrl-Left looks
  // for blanks alone, so from behind "one.two" it goes straight to 1. From 15, far behind "one
  // two", it comes to 8 first and needs another press to reach a word.
  RunCases({
      {"Ctrl-Right stops after a point",
       "one.two three",
       20,
       1,
       false,
       {kCtrlRight},
       "one.two three",
       5},
      {"Ctrl-Right again stops on the next word",
       "one.two three",
       20,
       1,
       false,
       {kCtrlRight, kCtrlRight},
       "one.two three",
       9},
      {"Ctrl-Right skips the blanks after the separator",
       "a-  b",
       20,
       1,
       false,
       {kCtrlRight},
       "a-  b",
       5},
      {"Ctrl-Right in the last word goes past the end",
       "one two",
       20,
       6,
       false,
       {kCtrlRight},
       "one two",
       8},
      {"Ctrl-Right stops at the width", "abcdefgh", 5, 1, false, {kCtrlRight}, "abcdefgh", 5},
      {"Ctrl-Right on an empty field stays", "", 10, 1, false, {kCtrlRight}, "", 1},
      {"Ctrl-Left from after the end goes to the last word",
       "one two",
       20,
       8,
       false,
       {kCtrlLeft},
       "one two",
       5},
      {"Ctrl-Left again goes to the first word",
       "one two",
       20,
       8,
       false,
       {kCtrlLeft, kCtrlLeft},
       "one two",
       1},
      {"Ctrl-Left far beyond the end comes to just after it",
       "one two",
       20,
       15,
       false,
       {kCtrlLeft},
       "one two",
       8},
      {"Ctrl-Left splits at blanks only", "one.two", 20, 8, false, {kCtrlLeft}, "one.two", 1},
      {"Ctrl-Left at 1 stays", "one", 20, 1, false, {kCtrlLeft}, "one", 1},
  });
}

TEST(FieldEditTest, EndingAndRefusedKeys) {
  // Esc leaves the changed text in place, so a caller that wants the old text has to keep it. In
  // the row with seven refused codes only the last result is compared; the earlier ones show
  // through the text and position, which would change if one were typed.
  RunCases({
      {"Enter accepts", "abc", 6, 2, false, {kEnter}, "abc", 2, EditStep::kAccept},
      {"line feed accepts", "abc", 6, 2, false, {10}, "abc", 2, EditStep::kAccept},
      {"Esc cancels", "abc", 6, 2, false, {'x', kEscape}, "axc", 3, EditStep::kCancel},
      {"F1 asks for the help window", "abc", 6, 2, false, {kF1}, "abc", 2, EditStep::kShowHelp},
      {"bell is refused", "abc", 6, 2, false, {7}, "abc", 2, EditStep::kRefused},
      {"codes 11, 12, 26, 28 to 31 are refused",
       "",
       6,
       1,
       false,
       {11, 12, 26, 28, 29, 30, 31},
       "",
       1,
       EditStep::kRefused},
      {"other control codes are typed", "", 6, 1, false, {1, 21}, "\x01\x15", 3},
  });
}

TEST(FieldEditTest, ControlCodesTypedWithCtrlAreRefused) {
  FieldEdit edit{"abc", 6, 1, false};
  // Code 1 is typed as a character when it comes without Ctrl, as in the table above; the second
  // argument alone makes the difference.
  EXPECT_EQ(ApplyEditKey(edit, MakeKeyPress(1, true)), EditStep::kRefused);
  EXPECT_EQ(edit.text, "abc");
  // Backspace arrives with Ctrl on a terminal's Ctrl-H and still works.
  edit.position = 3;
  // The field is in typeover, so Backspace moves from 3 to 2 and deletes nothing.
  EXPECT_EQ(ApplyEditKey(edit, MakeKeyPress(kBackspace, true)), EditStep::kGoOn);
  EXPECT_EQ(edit.position, 2);
}

}  // namespace
}  // namespace vorkel::utility
