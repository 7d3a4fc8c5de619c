// The utility's three sounds as the speaker receives them, and silence at SoundLevel 0.
#include "utility/sounds.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/support/console.h"
#include "common/support/status.h"
#include "support/utility_test.h"

namespace vorkel::utility {
namespace {

using Tune = std::vector<platform::Tone>;

class SoundsTest : public test::UtilityTest {};

TEST_F(SoundsTest, TonesOfEachSound) {
  const struct {
    const char* name;
    std::function<void()> play;
    // Both tones of a click follow from its number n: 50 + n, then 50 * n + 37. For 17 that is 67
    // and 887, for 15 it is 65 and 787.
    Tune tune;
  } kCases[] = {
      {"beep", [] { SoundBeep(); }, {{2000, 0.8}, {32000, 1.4}}},
      {"the line editor's click", [] { SoundClick(kEditorClick); }, {{90, 0.3}, {2037, 1.5}}},
      {"a click of 17", [] { SoundClick(17); }, {{67, 0.3}, {887, 1.5}}},
      {"a click of 15", [] { SoundClick(15); }, {{65, 0.3}, {787, 1.5}}},
      {"alert", [] { SoundAlert(); },
       {{2700, 0.1}, {32000, 0.3}, {2000, 1.2}, {32000, 0.7}, {2500, 1.2}, {32000, 0.7},
        {2000, 1.2}, {32000, 0.7}, {2500, 1.2}, {32000, 0.7}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The speaker keeps the tunes of earlier cases, so each case counts from here.
    const std::size_t before = speaker().Tunes().size();
    // Set again for each case because the one before it ended with the sound off.
    support::Status.SoundLevel = 2.0;
    c.play();
    // A sound must arrive as one whole tune, not tone by tone, or the count would rise by more
    // than one.
    ASSERT_EQ(speaker().Tunes().size(), before + 1);
    EXPECT_EQ(speaker().Tunes().back(), c.tune);
    support::Status.SoundLevel = 0.0;
    c.play();
    EXPECT_EQ(speaker().Tunes().size(), before + 1) << "silent at SoundLevel 0";
  }
}

TEST_F(SoundsTest, TheAlertTakesNoMoreTimeThanTheSpeakerTakes) {
  // The terminal's speaker sleeps the tune's length itself; nothing is added to it.
  display().SetTerminal(true);
  // The test speaker only records the tune, so any time slept here would come from SoundAlert
  // itself.
  const double before = clock().Slept();
  SoundAlert();
  EXPECT_DOUBLE_EQ(clock().Slept(), before);
}

}  // namespace
}  // namespace vorkel::utility
