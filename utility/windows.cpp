// Framed windows with shadows, and saved screen areas.
#include "utility/windows.h"

#include <algorithm>

#include "common/support/console.h"
#include "common/support/status.h"
#include "platform/platform.h"

namespace vorkel::utility {

namespace {

// Draws framed windows straight onto the shared text screen and copies areas of it out and back.
// DrawWindow first brings its coordinates into range, then prints borders, title and inside, and
// casts the shadow last. No window is remembered: to take one away, a caller saves the area before
// drawing and restores it afterwards.
constexpr int kRows = platform::TextScreen::kRows;
constexpr int kCols = platform::TextScreen::kCols;
constexpr int kShadowSideColumn = 40;  // a window starting right of this casts its shadow left

platform::TextScreen& Screen() { return *platform::Use().screen; }

char FrameChar(std::string_view set, int index) { return set[static_cast<std::size_t>(index)]; }

// The colour attribute of the cells of one row from col to lastCol, those on the screen.
void Shade(int row, int col, int lastCol) {
  // A window ending on row 25 has its lower shadow on row 26, which is dropped here; columns are
  // clipped by the loop bounds.
  if (row < 1 || row > kRows) return;
  for (int c = std::max(col, 1); c <= std::min(lastCol, kCols); ++c)
    Screen().At(row, c).attr = kShadowAttr;
}

// For rows 5 to 12 and columns 10 to 50, the shadow falls on columns 51 and 52 of rows 6 to 12 and
// on columns 12 to 52 of row 13.
void CastShadow(int top, int left, int bottom, int right) {
  if (left <= kShadowSideColumn) {
    for (int row = top + 1; row <= bottom; ++row) Shade(row, right + 1, right + 2);
    Shade(bottom + 1, left + 2, right + 2);
  } else {
    for (int row = top + 1; row <= bottom; ++row) Shade(row, left - 2, left - 1);
    Shade(bottom + 1, left - 2, right - 2);
  }
}

}  // namespace

void DrawWindow(std::string title, std::string_view frameSet, int top, int left, int bottom,
                int right, bool shadow, int frameSlot, int insideSlot) {
  // FrameChar indexes without a bounds check, so a short set must be replaced before the first
  // use.
  if (frameSet.size() < kFrameSetLength) frameSet = kSingleFrame;
  top = std::max(top, 1);
  left = std::max(left, 1);
  if (right == 0 || right > kCols) right = kCols;
  if (bottom == 0 || bottom > kRows) bottom = kRows;
  // Tested after the clamping, so that a 0 for right or bottom has already become the screen edge.
  // It also keeps the unsigned width below from wrapping.
  if (right <= left || bottom <= top) return;  // no room for two borders
  const auto inside = static_cast<std::size_t>(right - left - 1);

  support::PrintAt(
      top, left,
      FrameChar(frameSet, 0) + std::string(inside, FrameChar(frameSet, 1)) + FrameChar(frameSet, 2),
      frameSlot);
  if (!title.empty()) {
    // Between the two columns right of the left corner and the right corner.
    const std::size_t room = inside > 1 ? inside - 1 : 0;
    // With 10 inside columns the room is 9: a title of 9 starts at left + 2 and ends just before
    // the right corner, one of 4 starts at left + 4.
    if (title.size() > room) title.resize(room);
    const int length = static_cast<int>(title.size());
    const int column = std::max(left + 2, left + 1 + (static_cast<int>(inside) - length) / 2);
    if (length > 0) support::PrintAt(top, column, title, frameSlot);
  }
  for (int row = top + 1; row < bottom; ++row) {
    support::PrintAt(row, left, std::string(1, FrameChar(frameSet, 3)), frameSlot);
    support::PrintAt(row, left + 1, std::string(inside, FrameChar(frameSet, 4)), insideSlot);
    support::PrintAt(row, right, std::string(1, FrameChar(frameSet, 7)), frameSlot);
  }
  support::PrintAt(bottom, left,
                   FrameChar(frameSet, 8) + std::string(inside, FrameChar(frameSet, 9)) +
                       FrameChar(frameSet, 10),
                   frameSlot);
  if (shadow) CastShadow(top, left, bottom, right);
  Screen().Locate(top + 1, left + 2);
  support::RefreshScreen();
}

void DrawWindowSeparator(std::string_view frameSet, int row, int left, int right, int frameSlot) {
  if (frameSet.size() < kFrameSetLength) frameSet = kSingleFrame;
  if (right <= left) return;
  const auto inside = static_cast<std::size_t>(right - left - 1);
  support::SavedCursor saved;
  support::PrintAt(row, left,
                   FrameChar(frameSet, 11) + std::string(inside, FrameChar(frameSet, 12)) +
                       FrameChar(frameSet, 13),
                   frameSlot);
}

bool SaveArea(int top, int left, int bottom, int right, platform::ScreenArea& area) {
  // Emptied first, so a refused call cannot leave an earlier picture to be restored. Unlike
  // DrawWindow, this refuses coordinates off the screen instead of clamping them. A window's
  // shadow lies outside its rectangle and needs its own cells included.
  area = {};
  if (top < 1 || left < 1 || bottom > kRows || right > kCols || bottom < top || right < left) {
    support::Status.StatusMessage = "< Dimension Error! >";
    return false;
  }
  area = Screen().SaveArea(top, left, bottom, right);
  return true;
}

void RestoreArea(const platform::ScreenArea& area) {
  Screen().RestoreArea(area);
  support::RefreshScreen();
}

void ClearRowsInSlot(int first, int last, int colourSlot) {
  support::ClearRows(kCols, first, last, colourSlot);
}

}  // namespace vorkel::utility
