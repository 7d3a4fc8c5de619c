// The test display: records announced lines, palette requests and the closing.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"

namespace vorkel::platform {

// Stands in for a screen by answering from flags the test sets and keeping what it is asked to do.
// The setters decide what the queries and SetPalette return, and the accessors hand back the
// record by reference, so it can still change under the caller. Nothing is drawn: a presented
// frame is only counted, and its grid is not kept.
class RecordingDisplay : public Display {
 public:
  void SetTerminal(bool terminal) { terminal_ = terminal; }
  void SetPaletteResult(bool accepted) { paletteAccepted_ = accepted; }
  void SetColour(bool colour) { colour_ = colour; }

  const std::vector<std::string>& Announced() const { return announced_; }
  /// The last palette asked for, whether accepted or not.
  const std::optional<std::array<std::uint8_t, 16>>& PaletteAsked() const { return palette_; }
  int Presented() const { return presented_; }
  /// Empty until Close; then its keepScreen.
  const std::optional<bool>& ClosedKeepingScreen() const { return closedKeeping_; }

  bool IsTerminal() const override { return terminal_; }
  bool ShowsColour() const override { return colour_; }
  bool SetPalette(const std::array<std::uint8_t, 16>& palette) override {
    // Stored before the answer is given, so a refused request can be checked too.
    palette_ = palette;
    return paletteAccepted_;
  }
  void Present(const TextScreen&) override { ++presented_; }
  void Announce(std::string_view line) override { announced_.emplace_back(line); }
  void Close(bool keepScreen) override { closedKeeping_ = keepScreen; }

 private:
  bool terminal_ = false;
  bool paletteAccepted_ = true;
  bool colour_ = true;
  std::vector<std::string> announced_;
  std::optional<std::array<std::uint8_t, 16>> palette_;
  int presented_ = 0;
  // Optional, because a plain false could not tell a close that restores the terminal from no
  // close at all.
  std::optional<bool> closedKeeping_;
};

}  // namespace vorkel::platform
