// The speaker: one alarm tune at a time.
#pragma once
#include <vector>

namespace vorkel::platform {

struct Tone {
  int hertz;
  double ticks;  // 18.2 per second
  bool operator==(const Tone&) const = default;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  /// Plays one alarm; the terminal speaker rings the bell once, the test speaker records.
  virtual void Play(const std::vector<Tone>& tune) = 0;
};

}  // namespace vorkel::platform
