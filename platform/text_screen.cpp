// The 80x25 text screen grid.
#include "platform/text_screen.h"

#include <algorithm>

namespace vorkel::platform {

namespace {
// Keeps the grid as one array, row after row, so row 2, column 1 is index 80 and row 25, column 80
// is index 1999. Drawing goes through a cursor and a current attribute, and Print wraps at the
// right edge until the last cell is filled. From then on pastEnd_ drops text until Locate, NewLine
// or Clear lifts it. Changes to cells or cursor raise version_; a new colour alone does not.
constexpr std::size_t IndexOf(int row, int col) {
  return static_cast<std::size_t>((row - 1) * TextScreen::kCols + (col - 1));
}
}  // namespace

TextScreen::TextScreen() = default;

Cell& TextScreen::At(int row, int col) {
  // Handing out a writable cell counts as a change: the caller is about to draw.
  ++version_;
  // Row 0, column 81 gives the cell at row 1, column 80.
  return cells_[IndexOf(std::clamp(row, 1, kRows), std::clamp(col, 1, kCols))];
}

const Cell& TextScreen::At(int row, int col) const {
  return cells_[IndexOf(std::clamp(row, 1, kRows), std::clamp(col, 1, kCols))];
}

std::string TextScreen::RowText(int row) const {
  std::string text(kCols, ' ');
  for (int col = 1; col <= kCols; ++col) text[col - 1] = static_cast<char>(At(row, col).ch);
  return text;
}

void TextScreen::Print(std::string_view text) {
  // Row by row: the status rows are redrawn several times per article.
  while (!text.empty() && !pastEnd_) {
    // At column 78 there is room for 3: "HELLO" puts "HEL" here and "LO" at the start of the next
    // row.
    const auto room = static_cast<std::size_t>(kCols - cursorCol_ + 1);
    const std::size_t run = std::min(room, text.size());
    Cell* cell = &cells_[IndexOf(cursorRow_, cursorCol_)];
    for (std::size_t i = 0; i < run; ++i) cell[i] = Cell{static_cast<std::uint8_t>(text[i]), attr_};
    text.remove_prefix(run);
    // A run that just fills the row wraps at once, so cursorCol_ never reaches 81.
    if (run < room) {
      cursorCol_ += static_cast<int>(run);
    } else if (cursorRow_ < kRows) {
      cursorCol_ = 1;
      ++cursorRow_;
    } else {
      pastEnd_ = true;  // the last cell is written; the rest has nowhere to go
    }
  }
  ++version_;
}

void TextScreen::NewLine() {
  cursorCol_ = 1;
  if (cursorRow_ < kRows) ++cursorRow_;
  pastEnd_ = false;
  ++version_;
}

void TextScreen::Clear() {
  cells_.fill(Cell{' ', attr_});
  // Also lifts pastEnd_ and raises version_.
  Locate(1, 1);
}

ScreenArea TextScreen::SaveArea(int top, int left, int bottom, int right) const {
  ScreenArea area;
  area.top_ = std::max(top, 1);
  area.left_ = std::max(left, 1);
  area.bottom_ = std::min(bottom, kRows);
  area.right_ = std::min(right, kCols);
  // A rectangle wholly off the grid keeps no cells, which RestoreArea recognises by Empty().
  if (area.bottom_ < area.top_ || area.right_ < area.left_) return area;
  const auto width = static_cast<std::ptrdiff_t>(area.right_ - area.left_ + 1);
  area.cells_.reserve(static_cast<std::size_t>(width * (area.bottom_ - area.top_ + 1)));
  for (int row = area.top_; row <= area.bottom_; ++row) {
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(IndexOf(row, area.left_));
    area.cells_.insert(area.cells_.end(), first, first + width);
  }
  return area;
}

void TextScreen::RestoreArea(const ScreenArea& area) {
  ++version_;
  if (area.Empty()) return;
  const auto width = static_cast<std::ptrdiff_t>(area.right_ - area.left_ + 1);
  auto from = area.cells_.begin();
  // Reads the cells in the order SaveArea stored them, one row's width at a time.
  for (int row = area.top_; row <= area.bottom_; ++row, from += width) {
    std::copy_n(from, width,
                cells_.begin() + static_cast<std::ptrdiff_t>(IndexOf(row, area.left_)));
  }
}

// Blink is always cleared: SetColour(14, 1) gives 14 + 16 = 30.
void TextScreen::SetColour(int fg, int bg) { attr_ = MakeAttr(fg, bg); }

void TextScreen::Locate(int row, int col) {
  cursorRow_ = std::clamp(row, 1, kRows);
  cursorCol_ = std::clamp(col, 1, kCols);
  pastEnd_ = false;
  ++version_;
}

}  // namespace vorkel::platform
