// The test speaker: keeps every tune played.
#pragma once
#include <vector>

#include "platform/speaker.h"

namespace vorkel::platform {

class RecordingSpeaker : public Speaker {
 public:
  void Play(const std::vector<Tone>& tune) override { tunes_.push_back(tune); }
  const std::vector<std::vector<Tone>>& Tunes() const { return tunes_; }

 private:
  std::vector<std::vector<Tone>> tunes_;
};

}  // namespace vorkel::platform
