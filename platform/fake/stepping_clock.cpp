// The test clock.
#include "platform/fake/stepping_clock.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>

namespace vorkel::platform {

namespace {
// Keeps a calendar date and the seconds of the day, and moves them only through Advance. Each of
// the three reads advances first and then reports, so a read just before midnight can already
// return the next day. Number gives 0 for a field that is cut off or does not start with a digit.
int Number(const std::string& text, std::size_t pos, std::size_t len) {
  int value = 0;
  if (pos + len <= text.size()) std::from_chars(text.data() + pos, text.data() + pos + len, value);
  return value;
}
}  // namespace

void SteppingClock::Set(const std::string& date, double seconds) {
  month_ = Number(date, 0, 2);
  day_ = Number(date, 3, 2);
  year_ = Number(date, 6, 4);
  seconds_ = seconds;
}

std::string SteppingClock::Date() {
  Advance(kStep);
  return fmt::format("{:02}-{:02}-{:04}", month_, day_, year_);
}

std::string SteppingClock::Time() {
  Advance(kStep);
  // The fraction is cut off, not rounded: 3725.9 shows as 01:02:05.
  int whole = static_cast<int>(seconds_);
  return fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

double SteppingClock::SecondsSinceMidnight() {
  Advance(kStep);
  return seconds_;
}

void SteppingClock::Sleep(double seconds) {
  if (seconds <= 0) return;
  slept_ += seconds;
  Advance(seconds);
}

void SteppingClock::Advance(double seconds) {
  seconds_ += seconds;
  // A long sleep can cross several midnights: 200000 seconds from 0 moves the date two days and
  // leaves 27200.
  while (seconds_ >= 86400) {
    seconds_ -= 86400;
    using namespace std::chrono;
    year_month_day next{sys_days{year{year_} / month{static_cast<unsigned>(month_)} /
                                 day{static_cast<unsigned>(day_)}} +
                        days{1}};
    year_ = static_cast<int>(next.year());
    month_ = static_cast<int>(static_cast<unsigned>(next.month()));
    day_ = static_cast<int>(static_cast<unsigned>(next.day()));
  }
}

}  // namespace vorkel::platform
