// The named key codes against the PC's numbers.
#include "platform/keyboard.h"

#include <gtest/gtest.h>

namespace vorkel::platform {
namespace {

using namespace key;

// The key mapping's tests name the keys, so a constant off by one would pass them all; the
// codes themselves are the PC's (255 plus the scan code) that key scripts are written in.
TEST(KeyCodesTest, NamedKeysHoldThePcCodes) {
  const struct {
    const char* name;
    int key;
    int code;
  } kTestCase[] = {
      {"Backspace", kBackspace, 8}, {"Tab", kTab, 9},          {"Enter", kEnter, 13},
      {"Escape", kEscape, 27},      {"Shift-Tab", kShiftTab, 270}, {"F1", kF1, 314},
      {"F2", kF2, 315},             {"F3", kF3, 316},          {"F4", kF4, 317},
      {"F5", kF5, 318},             {"F6", kF6, 319},          {"F7", kF7, 320},
      {"F8", kF8, 321},             {"F9", kF9, 322},          {"F10", kF10, 323},
      {"Home", kHome, 326},         {"Up", kUp, 327},          {"PgUp", kPgUp, 328},
      {"Left", kLeft, 330},         {"Right", kRight, 332},    {"End", kEnd, 334},
      {"Down", kDown, 335},         {"PgDn", kPgDn, 336},      {"Ins", kIns, 337},
      {"Del", kDel, 338},           {"Ctrl-Left", kCtrlLeft, 370}, {"Ctrl-Right", kCtrlRight, 371},
      {"Alt-1", kAlt1, 375},        {"Alt-2", kAlt2, 376},     {"Alt-3", kAlt3, 377},
      {"Alt-4", kAlt4, 378},        {"Alt-5", kAlt5, 379},     {"Alt-6", kAlt6, 380},
      {"Alt-7", kAlt7, 381},        {"Alt-8", kAlt8, 382},     {"Alt-9", kAlt9, 383},
      {"Alt-0", kAlt0, 384},
  };
  for (const auto& c : kTestCase) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.key, c.code);
  }
}

}  // namespace
}  // namespace vorkel::platform
