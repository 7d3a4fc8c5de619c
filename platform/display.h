// Presents the text screen: a terminal through ncurses, or plain lines when there is none.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/text_screen.h"

namespace vorkel::platform {

class Display {
 public:
  virtual ~Display() = default;
  /// True when a person may be watching: pauses for the eye take time only then.
  virtual bool IsTerminal() const = 0;
  /// False for a terminal without colours: the program then counts the display as "MONO".
  virtual bool ShowsColour() const = 0;
  /// Programs the 16 palette entries (6-bit rgbRGB values).  False when the display cannot
  /// change colours (the program then counts it as "CGA").
  virtual bool SetPalette(const std::array<std::uint8_t, 16>& palette) = 0;
  /// Brings the presentation up to date with the grid.
  virtual void Present(const TextScreen& screen) = 0;
  /// A logged line or a status message as one plain line; the headless display writes it to
  /// standard output, the terminal display ignores it (the grid shows it).
  virtual void Announce(std::string_view line) = 0;
  /// Ends the presentation.  keepScreen: leave the last frame in the terminal (the gateway);
  /// otherwise restore the terminal (the utility).
  virtual void Close(bool keepScreen) = 0;
};

}  // namespace vorkel::platform
