// Prompt line, flashing message line, yes or no, press any key: on the screen grid.
#include "utility/prompts.h"

#include <gtest/gtest.h>

#include <string>

#include "common/support/status.h"
#include "platform/keyboard.h"
#include "support/utility_test.h"

namespace vorkel::utility {
namespace {

using namespace platform::key;

class PromptsTest : public test::UtilityTest {};

// The argument is twice the wanted value, which keeps halves exact in whole numbers: 41 stands for
// 20.5 and gives 20, 43 stands for 21.5 and gives 22. The prompts need this for centring text of
// odd length.
TEST(HalfRoundedToEvenTest, HalvesGoToTheEvenNeighbour) {
  const struct {
    int twice;
    int half;
  } kCases[] = {{41, 20}, {43, 22}, {40, 20}, {1, 0}, {3, 2}, {0, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.twice);
    EXPECT_EQ(HalfRoundedToEven(c.twice), c.half);
  }
}

TEST_F(PromptsTest, PromptLineIsCentredWithItsBlanksAndCursor) {
  const struct {
    std::string text;
    std::string shown;  // what the row holds from the start column
    int column;
    int cursorColumn;
  } kCases[] = {
      // (80 - 26 - 2) / 2 = 26; " " + text + "  " + " " ends at column 55.
      {"", " Press <KEY> for selection:   ", 26, 54},
      // 27 characters: 25.5 rounds to 26.
      {"Press <KEY> for selection:!", " Press <KEY> for selection:!   ", 26, 55},
      // Cut to 76: from column 1, " " + 76 + "  " ends at column 79: one more blank.
      {std::string(90, 'x'), " " + std::string(76, 'x') + "   ", 1, 79},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    screen().Clear();
    PromptLine(24, c.text, support::kColourPrompt);
    EXPECT_EQ(Text(24, c.column, c.shown.size()), c.shown);
    // find counts from 0 and the column from 1, so the index equal to the column is the cell after
    // it: the prompt's first letter, just past its leading blank.
    EXPECT_EQ(Row(24).find_first_not_of(' '), static_cast<std::size_t>(c.column))
        << "nothing before the prompt's first blank but the row's blanks";
    EXPECT_EQ(Attr(24, c.column), SlotAttr(support::kColourPrompt));
    EXPECT_EQ(screen().CursorCol(), c.cursorColumn);
    EXPECT_EQ(screen().CursorRow(), 24);
    EXPECT_TRUE(screen().CursorVisible());
    EXPECT_EQ(screen().CursorStart(), 5);
  }
}

TEST_F(PromptsTest, PromptLineClearsTheWholeRowInTheBlankSlot) {
  screen().Locate(24, 1);
  // Fills the row from edge to edge, so a cell that the prompt neither clears nor overwrites still
  // shows a mark.
  screen().Print(std::string(80, '#'));
  PromptLine(24, "Short", support::kColourPrompt);
  EXPECT_EQ(Row(24).find('#'), std::string::npos);
  EXPECT_EQ(Attr(24, 1), SlotAttr(support::kColourBlank));
  EXPECT_EQ(Attr(24, 80), SlotAttr(support::kColourBlank));
}

TEST_F(PromptsTest, MessageLineIsCutAndCentred) {
  // The column is that of the blank before the text, at half of 80 less the text's length: the 30
  // characters of the second case give 50 / 2 = 25.
  const struct {
    std::string text;
    int column;
  } kCases[] = {
      {std::string(90, 'm'), 1},  // cut to 78: (80 - 78) / 2
      {"< Nothing defined to locate! >", 25},
      {"odd", 38},  // 38.5 rounds to the even 38
  };
  support::Status.SoundLevel = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    screen().Clear();
    MessageLine(24, c.text, support::kColourError);
    const std::string shown = " " + c.text.substr(0, 78) + " ";
    EXPECT_EQ(Text(24, c.column, shown.size()), shown);
    EXPECT_EQ(Attr(24, c.column + 1), SlotAttr(support::kColourError));
  }
}

TEST_F(PromptsTest, MessageLineFlashesFourTimesUnlessAKeyIsPressed) {
  // A terminal display: the pauses take clock time, so the time slept counts the flashes.
  display().SetTerminal(true);
  support::Status.SoundLevel = 0;
  const struct {
    const char* name;
    bool keyWaiting;
    double slept;
  } kCases[] = {{"no key: four showings, three pauses of 0.85 s", false, 3 * 0.85},
                {"a key stops it after the first showing", true, 0.0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The key is queued before the call, so it is found at the first look and the remaining
    // showings and their pauses are dropped.
    if (c.keyWaiting) keys().Push('q');
    const double before = clock().Slept();
    // A position away from row 24, so that the checks below can tell a restored cursor from one
    // left behind by the message.
    screen().Locate(7, 9);
    MessageLine(24, "< Flash >", support::kColourError);
    EXPECT_NEAR(clock().Slept() - before, c.slept, 1e-6);
    EXPECT_EQ(keys().Pending(), 0u) << "the key pressed is used up";
    // Nine characters give 71 / 2 = 35.5, which rounds to the even 36; the blank on each side
    // makes 11.
    EXPECT_EQ(Text(24, 36, 11), " < Flash > ") << "the text stays on the screen";
    EXPECT_EQ(screen().CursorRow(), 7);
    EXPECT_EQ(screen().CursorCol(), 9);
  }
}

TEST_F(PromptsTest, MessageLineSoundsTheAlertOnlyWithSoundOn) {
  MessageLine(24, "< One >", support::kColourError);
  ASSERT_EQ(speaker().Tunes().size(), 1u);
  EXPECT_EQ(speaker().Tunes()[0], support::AlarmTune());
  support::Status.SoundLevel = 0;
  MessageLine(24, "< Two >", support::kColourError);
  EXPECT_EQ(speaker().Tunes().size(), 1u);
}

TEST_F(PromptsTest, YesOrNoTakesYNEnterAndEsc) {
  // Letters are returned in upper case and other keys are skipped, as with x and F2 before the n.
  // Enter and Esc both take the default, so Esc at a default of Y means yes; a caller that wants
  // Esc to cancel has to look at the key. An empty default behaves as Y.
  const struct {
    const char* defaultAnswer;
    std::vector<int> keys;
    bool yes;
    int key;
    std::string shown;
  } kCases[] = {
      {"N", {'y'}, true, 'Y', " (y/N)? Y "},
      {"N", {'x', kF2, 'n'}, false, 'N', " (y/N)? N "},
      {"N", {kEnter}, false, kEnter, " (y/N)?   "},
      {"Y", {kEnter}, true, kEnter, " (Y/n)?   "},
      {"Y", {kEscape}, true, kEscape, " (Y/n)?   "},
      {"", {'N'}, false, 'N', " (Y/n)? N "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.defaultAnswer + std::to_string(c.keys.front()));
    screen().Clear();
    screen().Locate(24, 10);
    for (int key : c.keys) keys().Push(key);
    const YesNoAnswer answer = YesOrNo(c.defaultAnswer);
    EXPECT_EQ(answer.yes, c.yes);
    EXPECT_EQ(answer.key, c.key);
    EXPECT_EQ(Text(24, 10, c.shown.size()), c.shown);
    EXPECT_EQ(keys().Pending(), 0u);
  }
  EXPECT_EQ(keys().RanDry(), 0);
}

// Keeps what row 24 showed when the key was read.
class PeekingKeyboard : public platform::Keyboard {
 public:
  explicit PeekingKeyboard(const platform::TextScreen& screen) : screen_(screen) {}
  int ReadKey() override {
    // The first two looks find no key, so the caller must keep waiting; the third takes the
    // picture of the row and hands over a key.
    if (++looks_ < 3) return kNone;
    seen_ = screen_.RowText(24);
    return 'z';
  }
  const std::string& Seen() const { return seen_; }

 private:
  const platform::TextScreen& screen_;
  int looks_ = 0;
  std::string seen_;
};

TEST_F(PromptsTest, PressAnyKeyWaitsThenClearsTheRowAndPutsTheCursorBack) {
  PeekingKeyboard peeking(screen());
  services().keyboard = &peeking;
  Reinstall();
  // A colour other than the one expected after clearing, so the attribute check below fails if the
  // row is cleared in whatever colour was current.
  support::UseColour(support::kColourPrompt);
  screen().Locate(5, 6);
  PressAnyKey(24);
  // The message has 31 characters: 49 / 2 = 24.5 rounds to the even 24, and column 24 is index 23.
  EXPECT_EQ(peeking.Seen().substr(23, 33), " < Press any <KEY> to continue > ");
  EXPECT_EQ(Row(24), std::string(80, ' '));
  EXPECT_EQ(Attr(24, 40), platform::MakeAttr(7, 0));
  EXPECT_EQ(screen().CursorRow(), 5);
  EXPECT_EQ(screen().CursorCol(), 6);
}

}  // namespace
}  // namespace vorkel::utility
