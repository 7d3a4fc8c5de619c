// The line editor on the screen grid: field, filler, help line, cursor, results, sounds.
#include "utility/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/support/status.h"
#include "platform/keyboard.h"
#include "support/utility_test.h"
#include "utility/key_reading.h"

namespace vorkel::utility {
namespace {

using namespace platform::key;

// Runs GetWord on the screen grid with scripted keys and checks the returned text and result, the
// field, the cursor, the sounds and the edit help window. TypeDuringEdit queues a look without a
// key before the script, because the editor throws away what was waiting until then. Edit places
// the field at column 20 and checks that the cursor variable comes back as 0. What is visible only
// while editing is caught by a keyboard that copies the screen when it is read.
class LineEditorTest : public test::UtilityTest {
 protected:
  // Keys typed once the editor runs: the editor drops what was waiting before, up to the
  // first moment with no key.
  void TypeDuringEdit(const std::vector<int>& codes) {
    keys().Push(kNone);
    for (int code : codes) keys().Push(code);
  }
  // Edits text at row 10, column 20, width 12, the help line on row 24.
  int Edit(std::string& text, int width = 12, int row = 10) {
    screen().Locate(24, 1);
    int cursor = 0;
    const int result = GetWord(text, width, row, 20, cursor, support::kColourBlock);
    EXPECT_EQ(cursor, 0) << "the cursor position is set back";
    return result;
  }
};

TEST_F(LineEditorTest, FieldWithFillerAndHelpLineWhileEditing) {
  // Looks at the screen when the first key is read.
  struct Peek : platform::Keyboard {
    const platform::TextScreen* screen;
    std::string field, help;
    int start = 0, visible = 0, col = 0, looks = 0;
    int ReadKey() override {
      if (looks++ == 0) return kNone;  // the editor drops waiting keys up to here
      // The row text counts from 0, so 19 is column 20, and 12 is the width of the field.
      field = screen->RowText(10).substr(19, 12);
      help = screen->RowText(24);
      start = screen->CursorStart();
      visible = screen->CursorVisible();
      col = screen->CursorCol();
      return kEnter;
    }
  } peek;
  peek.screen = &screen();
  services().keyboard = &peek;
  Reinstall();
  std::string text = "abc";
  EXPECT_EQ(Edit(text), kEditAccepted);
  EXPECT_EQ(peek.field, "abc" + std::string(9, kFiller));
  EXPECT_NE(peek.help.find(kEditHelpLine), std::string::npos);
  EXPECT_EQ(peek.start, 1) << "a full block in typeover";
  EXPECT_TRUE(peek.visible);
  EXPECT_EQ(peek.col, 20);
  // "abc" ends at column 22, so column 25 shows that the colour covers the rest of the field too.
  EXPECT_EQ(Attr(10, 25), SlotAttr(support::kColourBlock));
  EXPECT_EQ(text, "abc");
}

TEST_F(LineEditorTest, ResultsAndTheTextReturned) {
  // Esc returns its own result but still hands back the edited text, so callers must go by the
  // result and not by a changed text. Blanks at the end are cut on return, and the text of 20
  // characters loses its last 8 even though nothing was typed.
  const struct {
    const char* name;
    std::string text;
    std::vector<int> keys;
    int result;
    std::string want;
  } kCases[] = {
      {"typed over and accepted", "abc", {'x', 'y', kEnter}, kEditAccepted, "xyc"},
      {"line feed accepts", "abc", {kEnd, 'd', 10}, kEditAccepted, "abcd"},
      {"Esc returns 27 with the edited text", "abc", {'Q', kEscape}, kEditCancelled, "Qbc"},
      {"trailing blanks go, leading ones stay",
       "",
       {' ', ' ', 'a', ' ', ' ', kEnter},
       kEditAccepted,
       "  a"},
      {"a text longer than the field is cut to it",
       std::string(20, 'L'),
       {kEnter},
       kEditAccepted,
       std::string(12, 'L')},
      {"a character by its code",
       "",
       {kCodeEntryKey, '1', '3', '0', kEnter},
       kEditAccepted,
       "\x82"},
      {"insert mode from Ins", "bc", {kIns, 'a', kEnter}, kEditAccepted, "abc"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TypeDuringEdit(c.keys);
    std::string text = c.text;
    EXPECT_EQ(Edit(text), c.result);
    EXPECT_EQ(text, c.want);
    EXPECT_EQ(keys().Pending(), 0u);
  }
  // The editor did not ask for a key after the Enter or Esc that ended a case.
  EXPECT_EQ(keys().RanDry(), 0);
}

TEST_F(LineEditorTest, KeysWaitingBeforeTheEditAreDropped) {
  // These two come before the empty look and are dropped. Were they kept, the text would start
  // with "zz".
  keys().Type("zz");
  TypeDuringEdit({'k', kEnter});
  std::string text = "abc";
  Edit(text);
  EXPECT_EQ(text, "kbc");
}

TEST_F(LineEditorTest, AfterTheEditTheTextIsShownAloneAndTheCursorHidden) {
  TypeDuringEdit({kIns, 'Z', kEnter});
  std::string text = "ab";
  Edit(text, 6);
  EXPECT_EQ(Text(10, 20, 3), "Zab");
  EXPECT_FALSE(screen().CursorVisible());
  // The cursor's shape is back at 5 to 7 although insert mode was on when the edit ended.
  EXPECT_EQ(screen().CursorStart(), 5);
  EXPECT_EQ(screen().CursorEnd(), 7);
}

TEST_F(LineEditorTest, WidthZeroTakesTheLengthOfTheText) {
  TypeDuringEdit({kEnd, 'x', kEnter});
  std::string text = "1234";
  Edit(text, 0);
  EXPECT_EQ(text, "123x") << "the field is four wide: End stays on the fourth";
}

TEST_F(LineEditorTest, RefusedKeysBeepAndAFullFieldClicks) {
  // Codes 7 and 1 are both refused and beep. Ins makes no sound, and x finds the six characters
  // filling the field, which gives the click.
  TypeDuringEdit({7, 1, kIns, 'x', kEnter});
  std::string text = "abcdef";
  Edit(text, 6);
  EXPECT_EQ(text, "abcdef");
  const std::vector<platform::Tone> beep{{2000, 0.8}, {32000, 1.4}};
  const std::vector<platform::Tone> click{{90, 0.3}, {2037, 1.5}};
  // Comparing the whole list checks the order too, and that the other keys stayed silent.
  EXPECT_EQ(speaker().Tunes(), (std::vector<std::vector<platform::Tone>>{beep, beep, click}));

  support::Status.SoundLevel = 0;
  TypeDuringEdit({7, kEnter});
  Edit(text, 6);
  // The count still stands at the three tunes from before, so the refused 7 added none.
  EXPECT_EQ(speaker().Tunes().size(), 3u) << "silent with SoundLevel 0";
}

TEST_F(LineEditorTest, EditHelpWindowBelowOrAboveTheField) {
  // The window is ten rows high and leaves one row free next to the field. Down to field row 12 it
  // starts two rows below: 12 gives 14 to 23. From 13 on it starts eleven rows above: 13 gives 2
  // to 11, and 24 gives 13 to 22.
  const struct {
    int fieldRow;
    int top;
  } kCases[] = {{5, 7}, {12, 14}, {13, 2}, {20, 9}, {24, 13}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.fieldRow);
    // A window left from the case before could otherwise pass for the new one.
    screen().Clear();
    TypeDuringEdit({kF1, 'q', kEnter});
    std::string text = "x";
    Edit(text, 12, c.fieldRow);
    // The q goes into the field, so the window does not use up a key to close.
    EXPECT_EQ(text, "q") << "editing goes on under the window";
    // The window is still on the screen after the edit has ended, which is why it can be checked
    // here.
    EXPECT_EQ(Text(c.top, 4, 1), "\xC9");
    EXPECT_EQ(Text(c.top, 31, 20), "[ EDIT HELP WINDOW ]");
    EXPECT_EQ(Text(c.top + 9, 77, 1), "\xBC");
    EXPECT_EQ(Text(c.top + 1, 7, 31), "<Insert>     Toggles Insert on/");
    EXPECT_EQ(Text(c.top + 8, 7, 68),
              "<Alt-###>    Types ASCII character (001-254)    <Esc> to cancel edit");
    EXPECT_EQ(Attr(c.top + 8, 7), SlotAttr(support::kColourWindowText));
    EXPECT_EQ(Attr(c.top + 9, 4), SlotAttr(support::kColourFrame));
  }
}

}  // namespace
}  // namespace vorkel::utility
