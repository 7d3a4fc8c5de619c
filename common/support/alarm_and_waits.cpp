// The alarm tune, waits on the clock, and pauses for the eye.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/support/abort_check.h"
#include "common/support/console.h"
#include "platform/platform.h"

namespace vorkel::support {

namespace {

// Durations in clock ticks (18.2 per second); 32,000 Hz is a pause above hearing.
const std::vector<platform::Tone> kAlarmTune{{2700, 0.1}, {32000, 0.3}, {2000, 1.2}, {32000, 0.7},
                                             {2500, 1.2}, {32000, 0.7}, {2000, 1.2}, {32000, 0.7},
                                             {2500, 1.2}, {32000, 0.7}};

constexpr double kTicksPerSecond = 18.2;
// Sleeps are cut into slices so that an abort is noticed while waiting for a held file.
constexpr double kSleepSlice = 0.5;

}  // namespace

const std::vector<platform::Tone>& AlarmTune() { return kAlarmTune; }

void SoundAlarm(double soundLevel) {
  if (soundLevel <= 0) return;
  platform::Use().speaker->Play(kAlarmTune);
  double ticks = 0;
  for (const platform::Tone& tone : kAlarmTune) ticks += tone.ticks;
  PauseForScreen(ticks / kTicksPerSecond);
}

void WaitSeconds(double seconds) {
  platform::Clock& clock = *platform::Use().clock;
  const double start = clock.SecondsSinceMidnight();
  for (;;) {
    // The absolute difference: a wait across midnight ends early.
    double elapsed = std::fabs(clock.SecondsSinceMidnight() - start);
    if (elapsed >= seconds) return;
    AbortCheckpoint();
    clock.Sleep(std::min(seconds - elapsed, kSleepSlice));
  }
}

void PauseForScreen(double seconds) {
  const platform::Services& services = platform::Use();
  if (services.display->IsTerminal() && seconds > 0) services.clock->Sleep(seconds);
}

}  // namespace vorkel::support
