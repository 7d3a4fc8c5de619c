// Limit settings of 0 or below: set back to their defaults, each with its log text.
#include "common/config/setting_limits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/config/config_keys.h"
#include "common/support/settings.h"
#include "support/common_test.h"

namespace vorkel::config {
namespace {

using support::Cfg;
using Texts = std::vector<std::string>;

class SettingLimitsTest : public test::CommonTest {};

// MaxDim 0 took no file from any listing, so every run asked for another run and did nothing.
TEST_F(SettingLimitsTest, ValuesOfZeroOrBelowBecomeTheirDefaults) {
  const struct {
    const char* what;
    int maxDim, maxMsgLines, maxBatch;
    int wantDim, wantLines, wantBatch;
    Texts texts;
  } kCases[] = {
      {"usable values stay", 1, 1, 1, 1, 1, 1, {}},
      {"MaxDim 0", 0, 60, 300, 128, 60, 300, {"< MaxDim 0 is out of range: 128 used! >"}},
      {"all three below 0",
       -5,
       -1,
       -2147483647,
       128,
       50,
       256,
       {"< MaxDim -5 is out of range: 128 used! >",
        "< Max Msg Lines -1 is out of range: 50 used! >",
        "< MaxBatch MB -2147483647 is out of range: 256 used! >"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Cfg.MaxDim = c.maxDim;
    Cfg.MaxMsgLines = c.maxMsgLines;
    Cfg.MaxBatchMegabytes = c.maxBatch;
    EXPECT_EQ(ReplaceUnusableLimits(), c.texts);
    EXPECT_EQ(Cfg.MaxDim, c.wantDim);
    EXPECT_EQ(Cfg.MaxMsgLines, c.wantLines);
    EXPECT_EQ(Cfg.MaxBatchMegabytes, c.wantBatch);
  }
}

// A charset the import cannot write would leave every message's CHRS line without meaning.
TEST_F(SettingLimitsTest, FidoCharsetNamingNoFidoNetCharsetBecomesCp437) {
  const struct {
    const char* line;
    const char* want;
    Texts texts;
  } kCases[] = {
      {"FidoCharset: koi8-r", "KOI8-R", {}},
      {"FidoCharset: UTF-8 ; the text as it came", "UTF-8", {}},
      {"FidoCharset: EBCDIC", "CP437", {"< FidoCharset EBCDIC is unknown: CP437 used! >"}},
      {"FidoCharset:", "CP437", {"< FidoCharset  is unknown: CP437 used! >"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    Cfg = {};
    ApplyConfigLine(c.line);
    EXPECT_EQ(ReplaceUnusableLimits(), c.texts);
    EXPECT_EQ(Cfg.FidoCharset, c.want);
  }
}

TEST_F(SettingLimitsTest, InternetCharsetIsUtf8OrOff) {
  const struct {
    const char* line;
    const char* want;
    Texts texts;
  } kCases[] = {
      {"MIME Charset: utf-8", "UTF-8", {}},
      {"MIME Charset: NO", "", {}},
      {"MIME Charset: off", "", {}},
      {"MIME Charset: KOI8-R", "", {"< InternetCharset KOI8-R is unknown: off used! >"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    Cfg = {};
    ApplyConfigLine(c.line);
    EXPECT_EQ(ReplaceUnusableLimits(), c.texts);
    EXPECT_EQ(Cfg.InternetCharset, c.want);
  }
}

// "Logging level: two" gave level 0 without a word in the log.
TEST_F(SettingLimitsTest, NumberValuesThatHoldNoNumberAreReportedFirst) {
  const struct {
    std::vector<const char*> lines;
    Texts texts;
  } kCases[] = {
      {{"Logging level: 2", "Days to keep: 30 days"}, {}},
      {{"Logging level: two"}, {"< Loggin two is not a number! >"}},
      {{"MaxDim: lots", "Days to keep: -"},
       {"< MaxDim lots is not a number! >", "< Days t - is not a number! >",
        "< MaxDim 0 is out of range: 128 used! >"}},
      {{"Logging level:"}, {}},  // an empty value is no claim to a number
      // The later line wins, and only its value is reported.
      {{"Logging level: two", "Logging level: 1"}, {}},
      {{"Logging level: 1", "MaxDim: x", "Logging level: y"},
       {"< MaxDim x is not a number! >", "< Loggin y is not a number! >",
        "< MaxDim 0 is out of range: 128 used! >"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.lines.front());
    Cfg = {};
    for (const char* line : c.lines) ApplyConfigLine(line);
    EXPECT_EQ(ReplaceUnusableLimits(), c.texts);
  }
}

}  // namespace
}  // namespace vorkel::config
