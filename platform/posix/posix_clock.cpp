// The system clock in local time.
#include "platform/posix/posix_clock.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/abort_request.h"

namespace vorkel::platform {

// The run asks for the date and time several times per article: the local time and its
// texts are worked out once per second.
void PosixClock::Tick() {
  timespec real{};
  ::clock_gettime(CLOCK_REALTIME, &real);
  nanoseconds_ = real.tv_nsec;
  if (real.tv_sec == second_ && !date_.empty()) return;
  second_ = real.tv_sec;
  ::localtime_r(&real.tv_sec, &local_);
  date_ =
      fmt::format("{:02}-{:02}-{:04}", local_.tm_mon + 1, local_.tm_mday, local_.tm_year + 1900);
  time_ = fmt::format("{:02}:{:02}:{:02}", local_.tm_hour, local_.tm_min, local_.tm_sec);
}

std::string PosixClock::Date() {
  Tick();
  return date_;
}

std::string PosixClock::Time() {
  Tick();
  return time_;
}

double PosixClock::SecondsSinceMidnight() {
  Tick();
  return local_.tm_hour * 3600.0 + local_.tm_min * 60.0 + local_.tm_sec +
         static_cast<double>(nanoseconds_) / 1e9;
}

void PosixClock::Sleep(double seconds) {
  if (!(seconds > 0)) return;
  // Whoever watches the output learns why the run waits.
  std::fflush(stdout);
  double whole = std::floor(seconds);
  timespec wanted{static_cast<time_t>(whole), static_cast<long>((seconds - whole) * 1e9)};
  timespec left{};
  while (::nanosleep(&wanted, &left) != 0 && errno == EINTR && !AbortRequested()) wanted = left;
}

}  // namespace vorkel::platform
