// The 80x25 text screen: cells of a code page 437 byte and a colour attribute, a cursor, a palette.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorkel::platform {

/// Attribute byte: foreground in bits 0-3, background in bits 4-6, blink in bit 7.
constexpr std::uint8_t MakeAttr(int fg, int bg, bool blink = false) {
  return static_cast<std::uint8_t>((fg & 15) | ((bg & 7) << 4) | (blink ? 0x80 : 0));
}

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = MakeAttr(7, 0);
  bool operator==(const Cell&) const = default;
};

/// A rectangle of cells kept by TextScreen::SaveArea: what lies under a window, put back when
/// the window closes.  Only SaveArea makes one, so its bounds always lie on the grid.
class ScreenArea {
 public:
  ScreenArea() = default;
  int Top() const { return top_; }
  int Left() const { return left_; }
  int Bottom() const { return bottom_; }
  int Right() const { return right_; }
  /// True when the rectangle held no cell of the grid.
  bool Empty() const { return cells_.empty(); }

 private:
  friend class TextScreen;
  int top_ = 1;
  int left_ = 1;
  int bottom_ = 0;
  int right_ = 0;
  std::vector<Cell> cells_;  // row by row, left to right
};

/// Rows and columns count from 1, as on the PC screen.  Every drawing routine of both
/// programs writes here; a Display presents the grid, tests read it.
class TextScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  TextScreen();

  /// The cell at row, col (clamped to the grid); the writable form counts as a change.
  Cell& At(int row, int col);
  const Cell& At(int row, int col) const;
  /// The 80 characters of a row as bytes (trailing blanks kept).
  std::string RowText(int row) const;

  /// Writes text at the cursor in the current colour, moving the cursor; text past column 80
  /// continues on the next row, and past row 25 is dropped (no scrolling).
  void Print(std::string_view text);
  /// Moves the cursor to column 1 of the next row (row 25 stays).
  void NewLine();
  /// Fills the whole grid with blanks in the current colour; cursor to 1,1.
  void Clear();

  /// The cells of rows top..bottom, columns left..right: the part of that rectangle that lies
  /// on the grid (a window's shadow may reach past the edge).
  ScreenArea SaveArea(int top, int left, int bottom, int right) const;
  /// Puts a saved area's cells back where they were; the cursor and colour stay as they are.
  void RestoreArea(const ScreenArea& area);

  void SetColour(int fg, int bg);
  std::uint8_t CurrentAttr() const { return attr_; }
  void SetAttr(std::uint8_t attr) { attr_ = attr; }

  /// Moves the cursor (clamped to the grid).
  void Locate(int row, int col);
  int CursorRow() const { return cursorRow_; }
  int CursorCol() const { return cursorCol_; }
  void ShowCursor(bool visible) {
    cursorVisible_ = visible;
    ++version_;
  }
  bool CursorVisible() const { return cursorVisible_; }
  /// Cursor shape as start and end scan lines (PC style); kept for the renderer.
  void SetCursorShape(int start, int end) {
    cursorStart_ = start;
    cursorEnd_ = end;
    ++version_;
  }
  int CursorStart() const { return cursorStart_; }
  int CursorEnd() const { return cursorEnd_; }

  std::array<std::uint8_t, 16>& Palette() { return palette_; }
  const std::array<std::uint8_t, 16>& Palette() const { return palette_; }

  /// Grows on every change, so a renderer can skip unchanged frames.
  std::uint64_t Version() const { return version_; }

 private:
  std::array<Cell, kRows * kCols> cells_{};
  std::array<std::uint8_t, 16> palette_{};
  std::uint8_t attr_ = MakeAttr(7, 0);
  int cursorRow_ = 1;
  int cursorCol_ = 1;
  bool cursorVisible_ = true;
  bool pastEnd_ = false;  // the bottom-right cell was written: further text is dropped
  int cursorStart_ = 6;
  int cursorEnd_ = 7;
  std::uint64_t version_ = 0;
};

}  // namespace vorkel::platform
