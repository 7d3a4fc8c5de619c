// The utility's test fixture: the platform fixture, every program-wide value reset, and keys
// that end every section once the script is used up.
#pragma once
#include <string>
#include <vector>

#include "common/support/console.h"
#include "platform/keyboard.h"
#include "support/platform_test.h"
#include "utility/program_state.h"

namespace vorkel::test {

/// The scripted keys, then Esc whenever it has been asked kIdleLooks times in a row without
/// a key: a test whose script runs short ends instead of waiting for ever, and says so.
class EndingKeyboard : public platform::ScriptedKeyboard {
 public:
  static constexpr int kIdleLooks = 2000;

  int ReadKey() override {
    const int key = ScriptedKeyboard::ReadKey();
    if (key != platform::key::kNone) {
      idle_ = 0;
      return key;
    }
    if (++idle_ < kIdleLooks) return key;
    idle_ = 0;
    ++ranDry_;
    return platform::key::kEscape;
  }
  /// How often the script had run out and Esc was given instead.
  int RanDry() const { return ranDry_; }

 private:
  int idle_ = 0;
  int ranDry_ = 0;
};

/// Tests that use it link vk_utility.  The display is no terminal, so pauses for the eye
/// take no time; SoundLevel starts at 2.
class UtilityTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    utility::ResetProgramState();
    services().keyboard = &keys_;
    Reinstall();
  }

  EndingKeyboard& keys() { return keys_; }

  /// The 80 characters of a row.
  std::string Row(int row) { return screen().RowText(row); }
  /// length characters of row from col.
  std::string Text(int row, int col, std::size_t length) {
    return Row(row).substr(static_cast<std::size_t>(col - 1), length);
  }
  std::uint8_t Attr(int row, int col) { return screen().At(row, col).attr; }
  /// The attribute a colour slot draws with.
  static std::uint8_t SlotAttr(int slot) {
    const support::ColourPair& pair = support::Console.ColourScheme[static_cast<std::size_t>(slot)];
    return platform::MakeAttr(pair.fg, pair.bg);
  }
  /// True when every cell of row from col to lastCol has attr.
  bool AllAttr(int row, int col, int lastCol, std::uint8_t attr) {
    for (int c = col; c <= lastCol; ++c)
      if (Attr(row, c) != attr) return false;
    return true;
  }

 private:
  EndingKeyboard keys_;
};

}  // namespace vorkel::test
