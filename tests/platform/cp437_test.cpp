// Code page 437 shown as Unicode, and a frame left in the terminal.
#include "platform/ncurses/cp437.h"

#include <gtest/gtest.h>

#include "platform/ncurses/ansi_frame.h"

namespace vorkel::platform {
namespace {

TEST(Cp437Test, EveryPrintableCodeMapsBackToItself) {
  for (int code = 1; code < 256; ++code) {
    if (code < 0x20 || code == 0x7F) continue;  // typed control characters keep their codes
    SCOPED_TRACE(code);
    EXPECT_EQ(Cp437FromUnicode(kCp437ToUnicode[static_cast<std::size_t>(code)]), code);
  }
  EXPECT_EQ(kCp437ToUnicode[0xC9], U'╔');
  EXPECT_EQ(kCp437ToUnicode[0xDB], U'█');
  EXPECT_EQ(kCp437ToUnicode[0xB0], U'░');
  EXPECT_EQ(kCp437ToUnicode[0x01], U'☺');
  EXPECT_EQ(kCp437ToUnicode[0x00], U' ');
}

TEST(AnsiFrameTest, WritesColoursAndCharactersAndTrimsBlankEnds) {
  TextScreen screen;
  screen.Locate(1, 1);
  screen.SetColour(14, 4);
  screen.Print("\xC9\xCD");
  screen.SetAttr(MakeAttr(0, 3, true));
  screen.Print("x");
  std::string frame = FrameAsAnsi(screen);
  std::string firstRow = frame.substr(0, frame.find('\n') + 1);
  EXPECT_EQ(firstRow, "\x1b[0;93;41m╔═\x1b[0;30;46;5mx\x1b[0m\n");
  EXPECT_EQ(frame.substr(firstRow.size(), 5), "\x1b[0m\n");  // an empty row is just a reset
  std::size_t rows = 0;
  for (char c : frame) rows += c == '\n';
  EXPECT_EQ(rows, 25u);
}

}  // namespace
}  // namespace vorkel::platform
