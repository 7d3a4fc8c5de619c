// The age rule of the address lists: a record unused for too long is retired.
#pragma once
#include <array>
#include <string>

#include "common/lists/address_records.h"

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
  /// Is the record whose six date bytes are at lastUsed too old?  Records written on one day
  /// share their date, so the last date's day of the year is kept.
  bool IsStale(const unsigned char* lastUsed);
  /// Is a record too old whose date's day of the year (DayOfYearOfYymmdd) is known?
  bool IsStaleDay(int dayOfYear) const {
    const int age = todayOfYear_ - dayOfYear;
    return (age < 0 ? age + 365 : age) > maxAge_;
  }

 private:
  explicit AgeRule(int maxAge);

  int maxAge_;
  std::string today_;
  int todayOfYear_;
  bool seen_ = false;
  std::array<unsigned char, kLastUsedWidth> lastDate_{};
  int lastDay_ = 0;
};

}  // namespace vorkel::lists
