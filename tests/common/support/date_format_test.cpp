// Date texts: the FidoNet and log forms, weekdays with the year pivot, months and leap days.
#include "common/support/date_format.h"

#include <gtest/gtest.h>

#include "support/common_test.h"

namespace vorkel::support {
namespace {

using DateFormatTest = test::CommonTest;  // the clock stands at 12-23-2026

// These functions hand results back through their arguments, so a row gives them a fresh copy of
// its date and compares that afterwards. Style 9 writes day, capitalised month and two-digit year
// with blanks, style 7 the same parts joined in capitals: 12-21-1994 becomes 21 Dec 94 or 21DEC94.
// An empty date is filled from the fixed clock before the style is applied.
TEST_F(DateFormatTest, FormatDateWritesTheFidoNetAndLogForms) {
  const struct {
    const char* date;
    int style;
    const char* expected;
  } kCases[] = {
      {"12-21-1994", 9, "21 Dec 94"},
      {"12-21-1994", 7, "21DEC94"},
      {"01-05-2026", 9, "05 Jan 26"},
      {"09-30-2003", 7, "30SEP03"},
      {"12-21-1994", 3, "12-21-1994"},  // other styles leave the text
      {"", 9, "23 Dec 26"},
      {"", 7, "23DEC26"},
      {"", 1, "12-23-2026"},  // empty is today in the system form first
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.date) + " style " + std::to_string(c.style));
    std::string date = c.date;
    FormatDate(date, c.style);
    EXPECT_EQ(date, c.expected);
  }
}

// The date passed in is overwritten, not converted: 01-01-1990 yields the clock's day in both
// calls. It is set again in between so that the second call also starts from a date other than
// today.
TEST_F(DateFormatTest, UtilityFormatDateAlwaysStartsFromToday) {
  std::string date = "01-01-1990";
  UtilityFormatDate(date, 7);
  EXPECT_EQ(date, "23DEC26");
  date = "01-01-1990";
  UtilityFormatDate(date, 9);  // the utility knows style 7 only
  EXPECT_EQ(date, "12-23-2026");
}

// March 1 shows whether February 29 was counted: 31 + 28 + 1 = 60 in a common year, 31 + 29 + 1 =
// 61 in a leap year. The rows for 79 and 80 sit on both sides of the pivot, where the century
// changes from 20 to 19.
TEST_F(DateFormatTest, WeekdayOfGivesTrueWeekdaysAndLeapDaysAcrossThePivot) {
  const struct {
    const char* date;
    int style;
    int dayOfYear;
    const char* weekday;
  } kCases[] = {
      {"01-01-1995", 3, 1, "Sun"},         {"03-01-1996", 3, 61, "Fri"},
      {"12-21-1994", 2, 355, "Wednesday"}, {"12-23-2026", 0, 357, "WEDNESDAY"},
      {"03-01-2000", 1, 61, "WED"},  // 2000 is a leap year
      {"02-29-2024", 3, 60, "Thu"},        {"01-01-1980", 2, 1, "Tuesday"},
      {"12-31-2079", 7, 365, "Sunday"},  // unknown styles spell as style 2
      {"03-01-00", 3, 61, "Wed"},        // a two-digit year: 00 is 2000
      {"03-01-99", 3, 60, "Mon"},        // and 99 is 1999
      {"03-01-79", 3, 60, "Wed"},        // 79 is 2079, no leap year
      {"03-01-80", 3, 61, "Sat"},        // 80 is 1980, a leap year
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.date);
    std::string date = c.date;
    std::string weekday;
    int dayOfYear = 0;
    WeekdayOf(date, weekday, dayOfYear, c.style);
    EXPECT_EQ(dayOfYear, c.dayOfYear);
    EXPECT_EQ(weekday, c.weekday);
  }
}

TEST_F(DateFormatTest, WeekdayOfFillsAnEmptyDateWithToday) {
  std::string date;
  std::string weekday;
  int dayOfYear = 0;
  WeekdayOf(date, weekday, dayOfYear, 3);
  EXPECT_EQ(date, "12-23-2026");
  EXPECT_EQ(weekday, "Wed");
  EXPECT_EQ(dayOfYear, 357);
}

// Month and name complete each other: month 0 is looked up from a short name in any case shown
// here, and a known number supplies the full name. 1900 and 2100 divide by 100 but not by 400, so
// February keeps 28 days, while 2000 gets 29.
TEST_F(DateFormatTest, MonthInfoDerivesMonthsAndCountsFebruaryByTheGregorianRule) {
  const struct {
    int month;
    const char* name;
    int year;
    int expectedMonth;
    const char* expectedName;
    int expectedDays;
  } kCases[] = {
      {0, "dec", 1994, 12, "December", 31},
      {0, "Foo", 1994, 0, "Foo", -7},  // unknown: nothing else changes
      {0, "feb", 2024, 2, "February", 29},
      {2, "", 1996, 2, "February", 29},
      {2, "", 1995, 2, "February", 28},
      {2, "", 2000, 2, "February", 29},
      {2, "", 1900, 2, "February", 28},  // divisible by 4 from 1908, yet no leap year
      {2, "", 2100, 2, "February", 28},
      {4, "", 2026, 4, "April", 30},
      {13, "x", 2026, 13, "x", -7},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.month) + "/" +
                 std::to_string(c.year));
    int month = c.month;
    std::string name = c.name;
    // No month has -7 days, so finding it afterwards proves that an unknown month left the count
    // untouched.
    int days = -7;
    MonthInfo(month, name, days, c.year);
    EXPECT_EQ(month, c.expectedMonth);
    EXPECT_EQ(name, c.expectedName);
    EXPECT_EQ(days, c.expectedDays);
  }
}

// Zero stands for an unusable date, as real days count from 1. The refused rows are February 29 in
// a common year, month 13 with day 32, five characters, and a letter among the digits.
TEST_F(DateFormatTest, YymmddDatesForTheListAgeRule) {
  EXPECT_EQ(TodayYymmdd(), "261223");
  const struct {
    const char* yymmdd;
    int dayOfYear;
  } kCases[] = {{"261223", 357}, {"960301", 61}, {"000301", 61}, {"990301", 60},
                {"950229", 0},   {"261332", 0},  {"26122", 0},   {"26x223", 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.yymmdd);
    EXPECT_EQ(DayOfYearOfYymmdd(c.yymmdd), c.dayOfYear);
  }
}

}  // namespace
}  // namespace vorkel::support
