// The system clock in local time (so that faketime pins it in end-to-end tests).
#pragma once
#include "platform/clock.h"

namespace vorkel::platform {

class PosixClock : public Clock {
 public:
  std::string Date() override;
  std::string Time() override;
  double SecondsSinceMidnight() override;
  /// Sleeps the whole time unless an abort request arrives (a signal cuts it short).
  void Sleep(double seconds) override;
};

}  // namespace vorkel::platform
