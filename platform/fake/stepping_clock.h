// The test clock: a set date and time that advance a fixed step on every read.
#pragma once
#include <string>

#include "platform/clock.h"

namespace vorkel::platform {

/// Never frozen, so a wait that polls the clock still ends; sleeping advances it at once.
/// Passing midnight moves the date to the next day.
class SteppingClock : public Clock {
 public:
  static constexpr double kStep = 0.01;  // seconds added by every read

  /// date "mm-dd-yyyy"; seconds since midnight.
  void Set(const std::string& date, double seconds);
  /// The time without advancing it.
  double Peek() const { return seconds_; }
  /// Total seconds slept so far.
  double Slept() const { return slept_; }

  std::string Date() override;
  std::string Time() override;
  double SecondsSinceMidnight() override;
  void Sleep(double seconds) override;

 private:
  void Advance(double seconds);

  int month_ = 1;
  int day_ = 1;
  int year_ = 2000;
  double seconds_ = 0;
  double slept_ = 0;
};

}  // namespace vorkel::platform
