// The age rule of the address lists.
#include "common/lists/address_age.h"

#include "common/support/date_format.h"
#include "common/support/settings.h"

namespace vorkel::lists {

// today_ is declared before todayOfYear_ and must stay so, since the second is computed from the
// first; one rule keeps its date even past midnight.
AgeRule::AgeRule(int maxAge)
    : maxAge_(maxAge),
      today_(support::TodayYymmdd()),
      todayOfYear_(support::DayOfYearOfYymmdd(today_)) {}

AgeRule AgeRule::ForInternetList() { return AgeRule(support::Cfg.DaysToKeep); }

AgeRule AgeRule::ForNetworkList() { return AgeRule(2 * support::Cfg.DaysToKeep); }

}  // namespace vorkel::lists
