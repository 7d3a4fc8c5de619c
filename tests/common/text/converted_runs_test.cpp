// The kept conversions of byte runs: found again exactly, bounded in length and number.
#include "common/text/converted_runs.h"

#include <gtest/gtest.h>

#include <string>

namespace vorkel::text {
namespace {

TEST(ConvertedRunsTest, AKeptRunIsFoundOnlyByItsOwnBytes) {
  ConvertedRuns runs;
  runs.Keep("\xC3\xBC", "\x81");
  runs.Keep("\xC3\xBC\xC3\x9F", "\x81\xE1");
  runs.Keep("\xE2\x82\xAC", "EUR");
  const struct {
    std::string run;
    const char* converted;  // nullptr: not kept
  } kCases[] = {
      {"\xC3\xBC", "\x81"},
      {"\xC3\xBC\xC3\x9F", "\x81\xE1"},  // the first run is its start, not its answer
      {"\xE2\x82\xAC", "EUR"},
      {"\xC3", nullptr},  // a start of a kept run
      {"\xC3\xBC\xC3", nullptr},
      {"\xC3\xB6", nullptr},  // as long as a kept run, one byte apart
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.run);
    const std::string* found = runs.Find(c.run);
    if (c.converted == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(*found, c.converted);
    }
  }
}

TEST(ConvertedRunsTest, ALongRunIsNotKept) {
  ConvertedRuns runs;
  const std::string longest(ConvertedRuns::kLongestRun, '\xE9');
  const std::string longer(ConvertedRuns::kLongestRun + 1, '\xE9');
  runs.Keep(longest, "kept");
  runs.Keep(longer, "not kept");
  ASSERT_NE(runs.Find(longest), nullptr);
  EXPECT_EQ(*runs.Find(longest), "kept");
  EXPECT_EQ(runs.Find(longer), nullptr);
}

TEST(ConvertedRunsTest, AFullTableKeepsWhatItHasAndTakesNoMore) {
  ConvertedRuns runs;
  // Runs of two to nine bytes, many of them the start of another: a table that told them
  // apart by their first bytes or by their length alone would answer for the wrong one.
  const auto runOf = [](std::size_t i) {
    return "\xC3" + std::string(1, static_cast<char>(0x80 + i % 64)) + std::string(i / 64, '\xA0');
  };
  for (std::size_t i = 0; i < ConvertedRuns::kCapacity; ++i) runs.Keep(runOf(i), std::to_string(i));
  runs.Keep(runOf(ConvertedRuns::kCapacity), "one too many");
  for (std::size_t i = 0; i < ConvertedRuns::kCapacity; ++i) {
    const std::string* found = runs.Find(runOf(i));
    ASSERT_NE(found, nullptr) << i;
    EXPECT_EQ(*found, std::to_string(i));
  }
  EXPECT_EQ(runs.Find(runOf(ConvertedRuns::kCapacity)), nullptr);
}

}  // namespace
}  // namespace vorkel::text
