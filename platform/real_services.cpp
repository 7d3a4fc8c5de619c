// The real platform services of a program run.
#include "platform/real_services.h"

#include <unistd.h>

#include "platform/abort_request.h"
#include "platform/ncurses/curses_display.h"
#include "platform/ncurses/curses_keyboard.h"
#include "platform/ncurses/terminal_speaker.h"
#include "platform/posix/headless_display.h"
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_environment.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/posix_shell.h"
#include "platform/posix/proc_memory.h"

namespace vorkel::platform {

// Owns the service objects of a run and hands pointers to them to Install, with the display,
// keyboard and speaker chosen by whether there is a terminal. Member order counts: shell is built
// from files, so files must be declared before it. The pointers lead into this struct, so it has
// to outlive their use.
struct RealServices::Parts {
  TextScreen screen;
  PosixFiles files;
  PosixClock clock;
  PosixEnvironment env;
  ProcMemory memory;
  PosixShell shell{files};
  std::unique_ptr<Display> display;
  std::unique_ptr<Keyboard> keyboard;
  std::unique_ptr<Speaker> speaker;
  bool closed = false;
};

RealServices::RealServices() : RealServices(::isatty(STDOUT_FILENO) == 1) {}

RealServices::RealServices(bool onTerminal) : parts_(std::make_unique<Parts>()) {
  Parts& p = *parts_;
  if (onTerminal) {
    p.display = std::make_unique<CursesDisplay>();
    p.keyboard = std::make_unique<CursesKeyboard>();
    p.speaker = std::make_unique<TerminalSpeaker>(p.clock);
  } else {
    // No keys and no sound: Install's own stand-ins take those slots.
    p.display = std::make_unique<HeadlessDisplay>();
  }
  Services services;
  services.screen = &p.screen;
  services.display = p.display.get();
  // Null without a terminal, as is the speaker.
  services.keyboard = p.keyboard.get();
  services.speaker = p.speaker.get();
  services.clock = &p.clock;
  services.files = &p.files;
  services.shell = &p.shell;
  services.env = &p.env;
  services.memory = &p.memory;
  services.drives = ParseDriveTable(p.env.Get("VORKEL_DRIVES"));
  Install(services);
  InstallAbortSignals();
}

RealServices::~RealServices() {
  // The display ends first, then an empty set replaces the installed pointers, all before parts_
  // is freed.
  Close(false);
  Install({});
}

void RealServices::Close(bool keepScreen) {
  if (parts_->closed) return;
  // Set before closing, so the destructor's call does nothing after an explicit Close and the
  // first keepScreen value holds.
  parts_->closed = true;
  parts_->display->Close(keepScreen);
}

}  // namespace vorkel::platform
