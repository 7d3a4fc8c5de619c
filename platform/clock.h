// The clock: system date and time, seconds since midnight, and sleeping.
#pragma once
#include <string>

namespace vorkel::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  /// Today as "mm-dd-yyyy".
  virtual std::string Date() = 0;
  /// Now as "hh:mm:ss", 24-hour.
  virtual std::string Time() = 0;
  /// Seconds since local midnight, with fractions.
  virtual double SecondsSinceMidnight() = 0;
  /// Sleeps; the test clock advances itself instead.
  virtual void Sleep(double seconds) = 0;
};

}  // namespace vorkel::platform
