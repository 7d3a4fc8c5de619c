// The age rule of the address lists: a record unused for too long is retired.
#pragma once
#include <algorithm>
#include <string>

namespace vorkel::lists {

/// A record's age is today's day of the year minus its last-used date's, plus 365 when that
/// is negative (the wrap at the year's end).  The InterNet list retires records older than
/// Cfg.DaysToKeep days, the network list those older than twice that.
class AgeRule {
 public:
  static AgeRule ForInternetList();
  static AgeRule ForNetworkList();

  /// Today as yymmdd, the date every record written now gets.
  const std::string& Today() const { return today_; }
  /// Is a record too old whose date's day of the year (DayOfYearOfYymmdd) is known?
  bool IsStaleDay(int dayOfYear) const {
    const int age = todayOfYear_ - dayOfYear;
    return (age < 0 ? age + 365 : age) > maxAge_;
  }
  /// Can a record be too old whose day of the year lies in first..last?  False when first >
  /// last.  The ages of days up to today fall as the days grow, and so do those of later
  /// days (last year's), so the first day of each part is the oldest.
  bool IsStaleAnyDayIn(int first, int last) const {
    return (first <= todayOfYear_ && IsStaleDay(first)) ||
           (last > todayOfYear_ && IsStaleDay(std::max(first, todayOfYear_ + 1)));
  }

 private:
  explicit AgeRule(int maxAge);

  int maxAge_;
  std::string today_;
  int todayOfYear_;
};

}  // namespace vorkel::lists
