// The display without a terminal (cron, CI): no screen, each announced line on stdout.
#pragma once
#include "platform/display.h"

namespace vorkel::platform {

class HeadlessDisplay : public Display {
 public:
  bool IsTerminal() const override { return false; }
  bool SetPalette(const std::array<std::uint8_t, 16>&) override { return false; }
  void Present(const TextScreen&) override {}
  /// Writes line and a line feed to standard output (buffered).
  void Announce(std::string_view line) override;
  void Close(bool) override {}
};

}  // namespace vorkel::platform
