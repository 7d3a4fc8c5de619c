// The colour screen: a slot's text and background colour, reset, the display kind, saving.
#include "utility/colours.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/support/console.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "utility/display_kinds.h"
#include "utility/key_reading.h"
#include "utility/prompts.h"
#include "utility/sounds.h"
#include "utility/windows.h"

namespace vorkel::utility {

namespace {

using support::Console;

// A window over the current screen lets the user pick a slot by its letter and change one of its
// two colours, or reset the colours or step the display kind. ColourScreen saves the cells
// underneath, draws the frame once, then redraws the slot lines and legend before each question,
// so that a change shows at once. Changes go straight into Console.ColourScheme and are not undone
// on leaving; only writing them to the file is asked about. These constants fix the layout: slots
// on rows 4 to 13, the legend on 15 to 20, the question on 22.
constexpr int kTop = 3;
constexpr int kLeft = 14;
constexpr int kBottom = 23;
constexpr int kRight = 65;
constexpr int kShadowWidth = 2;
constexpr int kTextColumn = 16;
constexpr int kKeyLetterColumn = 17;
constexpr int kFirstSlotRow = 4;
constexpr int kLegendRow = 15;
constexpr int kQuestionRow = 22;
constexpr int kQuestionWidth = 48;
constexpr int kSlotQuestionClick = 17;
constexpr int kDigitClick = 15;

// The editable slots 0 to 9, chosen by the first letter of their lines.
constexpr std::string_view kSlotKeys = "SMPBDEFHWT";
constexpr std::array<std::string_view, 10> kSlotNames = {
    "<S>ystem return     ", "<M>enu displays     ", "<P>rompts/Messages  ", "<B>lock displays    ",
    "<D>isplay of text   ", "<E>rror displays    ", "<F>ooter prompts    ", "<H>ighlight color   ",
    "<W>indow frames     ", "<T>ext in windows   "};
constexpr std::array<std::string_view, 6> kLegend = {
    " 0 = Black     6 = Brown       C = Light Red    ",
    " 1 = Blue      7 = White       D = Magenta      ",
    " 2 = Green     8 = Grey        E = Yellow       ",
    " 3 = Cyan      9 = Light Blue  F = Bright White ",
    " 4 = Red       A = Light Green    <R>eset colors",
    " 5 = Purple    B = Light Cyan     <C>olor: "};

// One digit is padded on the left, 7 to " 7", so a line keeps its length and covers what was drawn
// before.
std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%2d", value);
  return text;
}

// Each line is printed in the slot it describes, which makes it a sample of the colours it names.
void DrawSlotLines() {
  for (std::size_t slot = 0; slot < kSlotNames.size(); ++slot) {
    const support::ColourPair& pair = Console.ColourScheme[slot];
    const int row = kFirstSlotRow + static_cast<int>(slot);
    support::PrintAt(row, kTextColumn,
                     std::string(kSlotNames[slot]) + "<T>ext: " + TwoDigits(pair.fg) +
                         "  <B>ackground: " + TwoDigits(pair.bg),
                     static_cast<int>(slot));
    // The text starts at column 16 with "<", so the key letter is at 17. It is painted again in
    // fixed colours to stay readable even when the slot's own are not.
    support::PrintInColours(row, kKeyLetterColumn, std::string(1, kSlotKeys[slot]), 15, 0);
  }
}

void DrawLegend() {
  for (std::size_t line = 0; line < kLegend.size(); ++line)
    support::PrintAt(kLegendRow + static_cast<int>(line), kTextColumn, std::string(kLegend[line]),
                     support::kColourWindowText);
  // The kind is brought to exactly four characters, so that "EGA " wipes out the last letter of an
  // earlier "MONO".
  std::string kind = Console.DisplayKind.substr(0, 4);
  kind.resize(4, ' ');
  // The last legend line is 43 characters long, so the kind follows directly after its colon.
  support::PrintAt(kLegendRow + 5, kTextColumn + 43, kind, support::kColourWindowText);
  // These names go over "Purple" and "Magenta", which the loop above has just printed; on leaving
  // EGA the next drawing therefore brings the plain names back.
  if (Console.DisplayKind == "EGA") {
    // What colours 5 and 13 show with the utility's palette.
    support::PrintAt(kLegendRow + 5, 21, "Dark Blue", support::kColourWindowText);
    support::PrintAt(kLegendRow + 1, 51, "Orange  ", support::kColourWindowText);
  }
}

// The question row cleared inside the window, then text in slot 2 with the cursor two
// columns before its end; the next key.
KeyPress Ask(int column, const std::string& text) {
  support::PrintAt(kQuestionRow, kTextColumn, std::string(kQuestionWidth, ' '),
                   support::kColourWindowText);
  support::PrintAt(kQuestionRow, column, text, support::kColourPrompt);
  platform::TextScreen& screen = *platform::Use().screen;
  // This counts back from where the print above left the cursor, so nothing may be printed between
  // the two.
  screen.Locate(kQuestionRow, screen.CursorCol() - 2);
  screen.ShowCursor(true);
  support::RefreshScreen();
  return WaitForKey();
}

// The letters after C, R and X must be those of kSlotKeys: ColourScreen looks any other accepted
// letter up there and uses the position as the slot. The test against 128 comes before the
// narrowing to char, so that a larger code cannot turn into one of these letters.
bool IsSectionKey(const KeyPress& press) {
  return press.code == platform::key::kEscape ||
         (press.letter < 128 &&
          std::string_view("CRXSMPBDEFHWT").find(static_cast<char>(press.letter)) !=
              std::string_view::npos);
}

int AskForSection() {
  for (;;) {
    const KeyPress press = Ask(25, "  Press <KEY> for section:   ");
    if (IsSectionKey(press))
      return press.code == platform::key::kEscape ? press.code : press.letter;
  }
}

// 0-15 for a hexadecimal digit key, else -1.
int HexValue(const KeyPress& press) {
  // Digits give their own value and letters go on from 10, so A is 10 and F is 15.
  if (press.digit >= 0) return press.digit;
  if (press.letter >= 'A' && press.letter <= 'F') return press.letter - 'A' + 10;
  return -1;
}

// The colour questions for slot; true when a colour was taken.
bool ChangeSlot(std::size_t slot) {
  const KeyPress part = Ask(23, " <T>ext color or <B>ackground:   ");
  // Any other key gives up the change with a click and leads back to the section question.
  if (part.letter != 'T' && part.letter != 'B') {
    SoundClick(kSlotQuestionClick);
    return false;
  }
  const bool text = part.letter == 'T';
  const int value = HexValue(Ask(
      22, std::string(" Press <KEY> for ") + (text ? "Text color:   " : "Background color:   ")));
  if (value < 0) {
    SoundClick(kDigitClick);
    return false;
  }
  support::ColourPair& pair = Console.ColourScheme[slot];
  if (text)
    pair.fg = value;
  else
    pair.bg = value & 7;  // 8 to F are the dark backgrounds 0 to 7
  // Equal colours would make the slot's text invisible, so both are replaced. With text 1, the
  // background key 9 becomes 9 & 7 = 1, and the slot ends as 7 on 0.
  if (pair.fg == pair.bg) pair = {7, 0};
  return true;
}

void OfferToSave() {
  support::PrintAt(kQuestionRow, kTextColumn, std::string(kQuestionWidth, ' '),
                   support::kColourWindowText);
  support::PrintAt(kQuestionRow, 25, " Save color changes", support::kColourPrompt);
  // Enter and Esc do not save, although the question shows Yes as its default.
  if (YesOrNo("Y").key == 'Y') SaveColours();
}

}  // namespace

void ColourScreen() {
  DetectDisplayKind();
  const support::ColourPair& system = Console.ColourScheme[support::kColourNormal];
  // Equal colours in the normal slot cannot be read, so the defaults are loaded before anything is
  // drawn with them.
  if (system.fg == system.bg) ResetColours();

  platform::ScreenArea under;
  // One row and two columns more than the window are saved, because its shadow falls there.
  SaveArea(kTop, kLeft, kBottom + 1, kRight + kShadowWidth, under);
  DrawWindow("[ COLORS ]", kDoubleFrame, kTop, kLeft, kBottom, kRight, true, support::kColourFrame,
             support::kColourWindowText);
  DrawWindowSeparator(kDoubleFrame, 14, kLeft, kRight, support::kColourFrame);
  DrawWindowSeparator(kDoubleFrame, 21, kLeft, kRight, support::kColourFrame);

  bool changed = false;
  for (;;) {
    DrawSlotLines();
    DrawLegend();
    const int key = AskForSection();
    if (key == 'X' || key == platform::key::kEscape) break;
    if (key == 'R') {
      ResetColours();
      changed = true;
    } else if (key == 'C') {
      ChangeDisplayKind();
      changed = true;
    } else if (ChangeSlot(kSlotKeys.find(static_cast<char>(key)))) {
      // Only a colour really taken counts as a change; an abandoned question does not lead to the
      // save question.
      changed = true;
    }
  }
  // The save question uses the window's own question row, so it has to come before the area
  // underneath is restored.
  if (changed) OfferToSave();
  RestoreArea(under);
  support::RefreshScreen();
}

}  // namespace vorkel::utility
