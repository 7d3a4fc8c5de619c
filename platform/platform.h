// The bundle of platform services, installed once per program (or per test).
#pragma once
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/speaker.h"
#include "platform/text_screen.h"

namespace vorkel::platform {

/// A slot left null is filled by Install (see there); Use() never gives a null slot.
struct Services {
  TextScreen* screen = nullptr;  // code draws here; a Display presents it
  Display* display = nullptr;
  Keyboard* keyboard = nullptr;
  Speaker* speaker = nullptr;
  Clock* clock = nullptr;
  Files* files = nullptr;
  Shell* shell = nullptr;
  Environment* env = nullptr;
  Memory* memory = nullptr;
  DriveTable drives;  // from VORKEL_DRIVES, read once at installation
};

/// Makes services the program's.  Each empty slot gets a service of the platform layer's own:
/// a blank screen of its own (fresh at every Install, so no drawing outlives a test), the null
/// display, no keyboard, the silent speaker, no shell, an empty environment and memory
/// figures of 0 (null_services.h).  Two slots get no such stand-in, since one would hide
/// faults: files become NoFiles, on which every call fails with a file error code, and the
/// clock is the system's (a stopped clock would never end a wait).
void Install(const Services& services);
/// The installed services; before any Install, those Install gives an empty bundle.
const Services& Use();

}  // namespace vorkel::platform
