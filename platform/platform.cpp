// The installed bundle of platform services.
#include "platform/platform.h"

#include "platform/null_services.h"
#include "platform/posix/posix_clock.h"

namespace vorkel::platform {

namespace {

// What takes the slots a caller left empty.  Renewed at every Install, so that neither the
// screen nor the clock's cached second carries over from one test to the next.
struct StandIns {
  TextScreen screen;
  NullDisplay display;
  NoKeyboard keyboard;
  SilentSpeaker speaker;
  PosixClock clock;
  NoFiles files;
  NoShell shell;
  EmptyEnvironment env;
  NoMemory memory;
};

StandIns& TheStandIns() {
  static StandIns standIns;
  return standIns;
}

template <typename Service>
void Fill(Service*& slot, Service& standIn) {
  if (slot == nullptr) slot = &standIn;
}

Services Filled(Services services) {
  StandIns& standIns = TheStandIns();
  standIns = StandIns{};
  Fill(services.screen, standIns.screen);
  Fill<Display>(services.display, standIns.display);
  Fill<Keyboard>(services.keyboard, standIns.keyboard);
  Fill<Speaker>(services.speaker, standIns.speaker);
  Fill<Clock>(services.clock, standIns.clock);
  Fill<Files>(services.files, standIns.files);
  Fill<Shell>(services.shell, standIns.shell);
  Fill<Environment>(services.env, standIns.env);
  Fill<Memory>(services.memory, standIns.memory);
  return services;
}

// The program-wide services instance; Install replaces it whole, so nothing outlives a test.
// A function's own static, so that a Use() during another file's static start-up finds it made.
Services& Installed() {
  static Services installed = Filled({});
  return installed;
}

}  // namespace

void Install(const Services& services) { Installed() = Filled(services); }

const Services& Use() { return Installed(); }

}  // namespace vorkel::platform
