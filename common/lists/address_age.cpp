// The age rule of the address lists.
#include "common/lists/address_age.h"

#include <algorithm>
#include <cstring>

#include "common/support/date_format.h"
#include "common/support/settings.h"

namespace vorkel::lists {

AgeRule::AgeRule(int maxAge)
    : maxAge_(maxAge),
      today_(support::TodayYymmdd()),
      todayOfYear_(support::DayOfYearOfYymmdd(today_)) {}

AgeRule AgeRule::ForInternetList() { return AgeRule(support::Cfg.DaysToKeep); }

AgeRule AgeRule::ForNetworkList() { return AgeRule(2 * support::Cfg.DaysToKeep); }

bool AgeRule::IsStale(const unsigned char* lastUsed) {
  // A comparison of constant size the compiler writes out: this runs for every record a
  // lookup passes over.
  if (!seen_ || std::memcmp(lastDate_.data(), lastUsed, kLastUsedWidth) != 0) {
    seen_ = true;
    std::copy_n(lastUsed, lastDate_.size(), lastDate_.begin());
    lastDay_ = support::DayOfYearOfYymmdd(std::string(lastDate_.begin(), lastDate_.end()));
  }
  return IsStaleDay(lastDay_);
}

}  // namespace vorkel::lists
