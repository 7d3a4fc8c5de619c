// The utility's three sounds.
#include "utility/sounds.h"

#include <vector>

#include "common/support/console.h"
#include "common/support/status.h"
#include "platform/platform.h"

namespace vorkel::utility {

namespace {

// Durations in clock ticks of 1/18.2 second; 32,000 Hz is a pause above hearing.
void Play(const std::vector<platform::Tone>& tune) {
  if (support::Status.SoundLevel > 0) platform::Use().speaker->Play(tune);
}

}  // namespace

// The speaker takes the tune's time itself: no pause is added.
void SoundAlert() { Play(support::AlarmTune()); }

void SoundBeep() { Play({{2000, 0.8}, {32000, 1.4}}); }

void SoundClick(int n) { Play({{n + 50, 0.3}, {50 * n + 37, 1.5}}); }

}  // namespace vorkel::utility
