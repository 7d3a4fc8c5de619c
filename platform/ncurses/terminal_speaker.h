// The speaker of a terminal: the bell, once per alarm, for the length of the tune.
#pragma once
#include "platform/clock.h"
#include "platform/speaker.h"

namespace vorkel::platform {

class TerminalSpeaker : public Speaker {
 public:
  explicit TerminalSpeaker(Clock& clock) : clock_(clock) {}
  /// Rings the bell and sleeps the tune's total length (18.2 ticks a second).
  void Play(const std::vector<Tone>& tune) override;

 private:
  Clock& clock_;
};

}  // namespace vorkel::platform
