// The system clock in local time.
#include "platform/posix/posix_clock.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <ctime>

#include "platform/abort_request.h"

namespace vorkel::platform {

namespace {
struct Now {
  std::tm local{};
  long nanoseconds = 0;
};

Now LocalNow() {
  Now now;
  timespec real{};
  ::clock_gettime(CLOCK_REALTIME, &real);
  ::localtime_r(&real.tv_sec, &now.local);
  now.nanoseconds = real.tv_nsec;
  return now;
}
}  // namespace

std::string PosixClock::Date() {
  std::tm t = LocalNow().local;
  return fmt::format("{:02}-{:02}-{:04}", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
}

std::string PosixClock::Time() {
  std::tm t = LocalNow().local;
  return fmt::format("{:02}:{:02}:{:02}", t.tm_hour, t.tm_min, t.tm_sec);
}

double PosixClock::SecondsSinceMidnight() {
  Now now = LocalNow();
  return now.local.tm_hour * 3600.0 + now.local.tm_min * 60.0 + now.local.tm_sec +
         static_cast<double>(now.nanoseconds) / 1e9;
}

void PosixClock::Sleep(double seconds) {
  if (!(seconds > 0)) return;
  double whole = std::floor(seconds);
  timespec wanted{static_cast<time_t>(whole), static_cast<long>((seconds - whole) * 1e9)};
  timespec left{};
  while (::nanosleep(&wanted, &left) != 0 && errno == EINTR && !AbortRequested()) wanted = left;
}

}  // namespace vorkel::platform
