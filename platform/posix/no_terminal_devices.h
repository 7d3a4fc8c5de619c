// The keyboard and speaker used without a terminal: no key ever arrives, no tone sounds.
#pragma once
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace vorkel::platform {

class NoKeyboard : public Keyboard {
 public:
  int ReadKey() override { return key::kNone; }
};

class SilentSpeaker : public Speaker {
 public:
  void Play(const std::vector<Tone>&) override {}
};

}  // namespace vorkel::platform
