// Date texts: FidoNet and log forms, weekdays, months; two-digit years read with a pivot.
#pragma once
#include <string>

namespace vorkel::support {

/// date "mm-dd-yyyy" (empty: today, filled in) becomes style 9 "dd Mon yy" or style 7
/// "ddMONyy"; other styles leave it.
void FormatDate(std::string& date, int style);
/// The utility's variant: always today, style 7 only.
void UtilityFormatDate(std::string& date, int style);
/// Day of year (1-366) and weekday name (style 0 "MONDAY", 1 "MON", 2 "Monday", 3 "Mon")
/// of date (empty: today, filled in).  Two-digit years: 00-79 are 20yy, 80-99 19yy.
void WeekdayOf(std::string& date, std::string& weekdayName, int& dayOfYear, int style);
/// Month 0: derived from the first three letters of monthName; then the full name and the
/// days of that month in year.  Unknown months change nothing.
void MonthInfo(int& month, std::string& monthName, int& daysInMonth, int year);

/// Today as yymmdd (list files' last-used date).
std::string TodayYymmdd();
/// Day of the year of a yymmdd text (pivot for the year); 0 when it is not a date.
int DayOfYearOfYymmdd(const std::string& yymmdd);

}  // namespace vorkel::support
