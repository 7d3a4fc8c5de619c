// Keys with their letter and digit values, and characters typed by their codes.
#include "utility/key_reading.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/abort_request.h"
#include "platform/keyboard.h"
#include "support/utility_test.h"
#include "utility/utility_state.h"

namespace vorkel::utility {
namespace {

using namespace platform::key;

// Checks how ReadKey turns keyboard codes into key presses, including characters entered by
// number, and how WaitForKey waits for one. The tests queue codes on the fixture's keyboard and
// read them back. A code entry stretches over several reads and keeps its state between them, so
// ReadAll reads on until nothing is left, and tests clear a half-made entry with DiscardKeys.
class KeyReadingTest : public test::UtilityTest {
 protected:
  // Every key ReadKey hands out until the script is used up.
  std::vector<int> ReadAll() {
    std::vector<int> codes;
    // The bound ends the loop if keys should keep coming.
    for (int looks = 0; looks < 64; ++looks) {
      const int code = ReadKey().code;
      // Reads that start or continue a code entry give 0 and are skipped.
      if (code != 0) codes.push_back(code);
      // A key that ends a code entry is held back for the next read. After 6, 5, x the queue is
      // empty when 65 comes out, yet x is still due.
      if (keys().Pending() == 0 && Utility.HeldBackKey == 0) break;
    }
    return codes;
  }
};

TEST_F(KeyReadingTest, LetterAndDigitValues) {
  // Only a to z change to capitals: '{', the code right after 'z', stays as it is. The digit is -1
  // for whatever is not 0 to 9.
  const struct {
    int code;
    int letter;
    int digit;
  } kCases[] = {
      {'a', 'A', -1},   {'z', 'Z', -1}, {'Q', 'Q', -1}, {'7', '7', 7},
      {'0', '0', 0},    {'{', '{', -1}, {13, 13, -1},   {1, 1, -1},
      {0x84, 0x84, -1}, {kF2, kF2, -1}, {kUp, kUp, -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    keys().Push(c.code);
    const KeyPress press = ReadKey();
    EXPECT_EQ(press.code, c.code);
    EXPECT_EQ(press.letter, c.letter);
    EXPECT_EQ(press.digit, c.digit);
  }
  EXPECT_EQ(ReadKey().code, 0) << "no key waiting reads as 0 at once";
}

TEST_F(KeyReadingTest, ControlCodesFromTheTerminalCountAsTypedWithCtrl) {
  // Backspace, Tab, line feed, Enter and Esc share the range of the control codes but are keys of
  // their own, so they do not count as Ctrl.
  const struct {
    int code;
    bool controlHeld;
  } kCases[] = {{1, true},   {7, true},       {26, true},       {kBackspace, false}, {kTab, false},
                {10, false}, {kEnter, false}, {kEscape, false}, {'a', false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    keys().Push(c.code);
    EXPECT_EQ(ReadKey().controlHeld, c.controlHeld);
  }
}

TEST_F(KeyReadingTest, CharactersTypedByTheirCodes) {
  const struct {
    const char* name;
    std::vector<int> typed;
    std::vector<int> read;
  } kCases[] = {
      {"Ctrl-V and three digits", {kCodeEntryKey, '1', '3', '0'}, {130}},
      {"three digits at most", {kCodeEntryKey, '0', '6', '5', '6'}, {65, '6'}},
      {"a letter ends the code and is read next", {kCodeEntryKey, '6', '5', 'x'}, {65, 'x'}},
      {"a special key ends it too", {kCodeEntryKey, '9', kLeft}, {9, kLeft}},
      {"Ctrl-V without digits is dropped", {kCodeEntryKey, kF1}, {kF1}},
      {"code 0 gives nothing", {kCodeEntryKey, '0', '0', '0', 'a'}, {'a'}},
      {"codes past 254 give nothing", {kCodeEntryKey, '2', '5', '5', 'a'}, {'a'}},
      {"Alt digits", {kAlt2, kAlt2, kAlt5}, {225}},
      {"Alt digits ended by a plain digit", {kAlt6, kAlt5, '1'}, {65, '1'}},
      {"Alt-0 counts as 0", {kAlt1, kAlt0, kAlt0}, {100}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    for (int code : c.typed) keys().Push(code);
    EXPECT_EQ(ReadAll(), c.read);
    // Clears what a failed case may have left, so that it cannot disturb the next one.
    DiscardKeys();
  }
}

TEST_F(KeyReadingTest, ACodeEntryBegunIsDroppedWithTheWaitingKeys) {
  keys().Push(kCodeEntryKey);
  keys().Push('6');
  // The two reads take in the start of the entry and its 6, leaving it open. If it outlived
  // DiscardKeys, the 5 would be taken as its second digit and not read as a key.
  ReadKey();
  ReadKey();
  keys().Push('x');
  DiscardKeys();
  keys().Push('5');
  EXPECT_EQ(ReadKey().code, '5');
}

TEST_F(KeyReadingTest, AfterATerminationSignalEveryWaitReadsEsc) {
  keys().Push('a');
  platform::RequestAbort();
  EXPECT_EQ(WaitForKey().code, kEscape);
  EXPECT_EQ(WaitForKey().code, kEscape) << "until the program has ended";
  // The 'a' is still queued: Esc is returned without reading the keyboard.
  EXPECT_EQ(keys().Pending(), 1u);
}

TEST_F(KeyReadingTest, WaitingSleepsOnTheClockAndRunsTheCallerBetweenLooks) {
  const double before = clock().Slept();
  int looks = 0;
  // Each kNone is one look that finds no key, so the callback runs three times before the 'k'
  // arrives.
  for (int i = 0; i < 3; ++i) keys().Push(kNone);
  keys().Push('k');
  EXPECT_EQ(WaitForKey([&looks] { ++looks; }).code, 'k');
  EXPECT_EQ(looks, 3);
  EXPECT_GT(clock().Slept(), before);
}

}  // namespace
}  // namespace vorkel::utility
