// The terminal display through ncurses: the grid in colour, code page 437 as Unicode.
#pragma once
#include <array>
#include <optional>

#include "platform/display.h"

namespace vorkel::platform {

/// Starts curses on construction (it also serves CursesKeyboard).  Colour pairs hold the 16
/// foregrounds on 8 backgrounds; bright foregrounds use colours 8-15 where the terminal has
/// 16, else the bold attribute.  Code page 437 shows as Unicode in a UTF-8 locale; otherwise
/// the frame and shade characters use the terminal's line-drawing set.  A terminal smaller
/// than the grid shows a message asking for a larger one instead of the grid; a resize is
/// noticed at the next Present, which then draws everything again.
class CursesDisplay : public Display {
 public:
  CursesDisplay();
  ~CursesDisplay() override;

  bool IsTerminal() const override { return true; }
  /// What the terminal's description says (TERM).
  bool ShowsColour() const override;
  /// Reprograms the terminal's 16 colours where it can change them.
  bool SetPalette(const std::array<std::uint8_t, 16>& palette) override;
  /// Draws the cells that changed since the last call, then the cursor.
  void Present(const TextScreen& screen) override;
  void Announce(std::string_view) override {}
  /// keepScreen: the last frame stays in the terminal with the prompt below it (reprinted
  /// after leaving a terminal's alternate screen); otherwise the terminal is as before.
  void Close(bool keepScreen) override;

 private:
  void DrawCell(int row, int col, const Cell& cell);

  bool open_ = false;
  bool sixteenColours_ = false;
  bool utf8_ = true;    // else frames use the terminal's line-drawing characters
  int shownLines_ = 0;  // the terminal's size at the last frame
  int shownCols_ = 0;
  bool tooSmallShown_ = false;
  std::optional<TextScreen> last_;     // the frame on the terminal
  std::optional<TextScreen> unshown_;  // the latest grid, while the terminal is too small
};

}  // namespace vorkel::platform
