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

void Install(const Services& services);
const Services& Use();

}  // namespace vorkel::platform
