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
    int code;
    int key;
    const char* name;
  } kTestCase[] = {
      {8, kBackspace, "Backspace"},
      {9, kTab, "Tab"},
      {13, kEnter, "Enter"},
      {27, kEscape, "Escape"},
      {270, kShiftTab, "Shift-Tab"},
      {314, kF1, "F1"},
      {315, kF2, "F2"},
      {316, kF3, "F3"},
      {317, kF4, "F4"},
      {318, kF5, "F5"},
      {319, kF6, "F6"},
      {320, kF7, "F7"},
      {321, kF8, "F8"},
      {322, kF9, "F9"},
      {323, kF10, "F10"},
      {326, kHome, "Home"},
      {327, kUp, "Up"},
      {328, kPgUp, "PgUp"},
      {330, kLeft, "Left"},
      {332, kRight, "Right"},
      {334, kEnd, "End"},
      {335, kDown, "Down"},
      {336, kPgDn, "PgDn"},
      {337, kIns, "Ins"},
      {338, kDel, "Del"},
      {370, kCtrlLeft, "Ctrl-Left"},
      {371, kCtrlRight, "Ctrl-Right"},
      {375, kAlt1, "Alt-1"},
      {376, kAlt2, "Alt-2"},
      {377, kAlt3, "Alt-3"},
      {378, kAlt4, "Alt-4"},
      {379, kAlt5, "Alt-5"},
      {380, kAlt6, "Alt-6"},
      {381, kAlt7, "Alt-7"},
      {382, kAlt8, "Alt-8"},
      {383, kAlt9, "Alt-9"},
      {384, kAlt0, "Alt-0"},
  };
  for (const auto& c : kTestCase) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.key, c.code);
  }
}

}  // namespace
}  // namespace vorkel::platform
