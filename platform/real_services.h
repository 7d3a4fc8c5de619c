// The real platform services of a program run, chosen for a terminal or for none.
#pragma once
#include <memory>

#include "platform/platform.h"

namespace vorkel::platform {

/// main() of both programs makes one: on a terminal the ncurses display, keyboard and bell;
/// otherwise the headless display, no keys and no sound.  Files,
/// clock, environment, memory and the command interpreter are the POSIX ones; the drive
/// table comes from VORKEL_DRIVES.  The constructor installs the services (and the abort
/// signal handlers); Close or the destructor ends the display.
class RealServices {
 public:
  /// On a terminal when standard output is one.
  RealServices();
  explicit RealServices(bool onTerminal);
  ~RealServices();
  RealServices(const RealServices&) = delete;
  RealServices& operator=(const RealServices&) = delete;

  /// Ends the display (see Display::Close); later calls do nothing.
  void Close(bool keepScreen);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace vorkel::platform
