// The system clock in local time (so that faketime pins it in end-to-end tests).
#pragma once
#include <ctime>
#include <string>

#include "platform/clock.h"

namespace vorkel::platform {

class PosixClock : public Clock {
 public:
  std::string Date() override;
  std::string Time() override;
  double SecondsSinceMidnight() override;
  /// Sleeps the whole time unless an abort request arrives (a signal cuts it short).
  void Sleep(double seconds) override;

 private:
  /// Reads the clock; a new second gets its local time and texts.
  void Tick();
  std::time_t second_ = 0;
  long nanoseconds_ = 0;
  std::tm local_{};
  std::string date_;
  std::string time_;
};

}  // namespace vorkel::platform
