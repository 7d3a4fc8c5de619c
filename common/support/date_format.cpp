// Date texts: FidoNet and log forms, weekdays, months.
#include "common/support/date_format.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "common/text/ascii_text.h"
#include "platform/platform.h"

namespace vorkel::support {

namespace {

// Reads dates by fixed character positions, months at 0, days at 3 and years at 6, and rewrites
// them as log texts, weekdays and day numbers. Field and NumberOf turn missing or unreadable parts
// into empty text or 0 instead of failing. The public functions hand results back through their
// reference arguments, and FormatDate and DayOfYearOfYymmdd both get month names or lengths from
// MonthInfo. Nothing is kept between calls; only Today reads the clock.
constexpr std::string_view kMonthAbbreviations = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
constexpr std::array<const char*, 12> kMonthNames{"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> kWeekdayNames{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                   "Friday", "Saturday", "Sunday"};
// Days before each month without the leap day; index 13 is the literal table's 364.
constexpr std::array<int, 14> kDaysBefore{0,   0,   31,  59,  90,  120, 151,
                                          181, 212, 243, 273, 304, 334, 364};

std::string Today() { return platform::Use().clock->Date(); }

// The characters at pos (0-based), as many of len as there are.
std::string_view Field(std::string_view text, std::size_t pos, std::size_t len) {
  // The bounds test comes first because substr throws when pos lies beyond the end; short dates
  // give an empty part instead.
  return pos < text.size() ? text.substr(pos, len) : std::string_view{};
}

// The leading decimal digits as a number (blanks before them skipped); 0 when there are none.
int NumberOf(std::string_view text) {
  text = text::WithoutLeadingBlanks(text);
  int value = 0;
  // from_chars leaves value untouched when it finds no number or the number overflows, so both
  // cases return the 0 set above.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Two-digit years by the pivot: 00-79 are 2000-2079, 80-99 1980-1999; longer years as given.
int FullYear(int year, std::size_t digits) {
  // The count of digits decides, not the value: "24" becomes 2024, while "0024" stays 24.
  if (digits > 2) return year;
  return year < 80 ? 2000 + year : 1900 + year;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days from 1970-01-01 to the 1st of January of year (proleptic Gregorian).
std::int64_t DaysToNewYear(int year) {
  std::int64_t y = year - 1;
  // Counts 365 days a year plus the leap days passed since 1970. For 2024, y is 2023: 19710 + 13 -
  // 1 + 1 = 19723.
  return 365 * (y - 1969) + (y / 4 - 1969 / 4) - (y / 100 - 1969 / 100) + (y / 400 - 1969 / 400);
}

int DayOfYear(int month, int day, int year) {
  int before = month >= 0 && month < static_cast<int>(kDaysBefore.size())
                   ? kDaysBefore[static_cast<std::size_t>(month)]
                   : 0;
  // The leap day counts only from March on: 1 March 2024 is 59 + 1 + 1 = 61. A month outside the
  // table adds no days before it.
  return before + day + (month > 2 && IsLeapYear(year) ? 1 : 0);
}

// The year of a system date text "mm-dd-yyyy" (or "mm-dd-yy"), pivot applied to two digits.
int YearOfDate(std::string_view date) {
  std::string_view year = Field(date, 6, 4);
  return FullYear(NumberOf(year), year.size());
}

}  // namespace

void FormatDate(std::string& date, int style) {
  if (date.empty()) date = Today();
  if (style != 9 && style != 7) return;
  const std::string day(Field(date, 3, 2));
  // Takes the last two characters, so years of two and of four digits both work.
  const std::string year(Field(date, date.size() >= 2 ? date.size() - 2 : 0, 2));
  int month = NumberOf(Field(date, 0, 2));
  if (style == 9) {
    std::string name;
    int days = 0;
    // An unknown month leaves name empty, so only the day, the blanks and the year remain.
    // "03-05-2024" gives "05 Mar 24".
    MonthInfo(month, name, days, YearOfDate(date));
    date = day + " " + name.substr(0, 3) + " " + year;
  } else {
    std::string abbreviation(
        month >= 1 && month <= 12
            ? kMonthAbbreviations.substr(static_cast<std::size_t>(month - 1) * 3, 3)
            : "");
    date = day + abbreviation + year;
  }
}

void UtilityFormatDate(std::string& date, int style) {
  // Whatever the caller passed is overwritten; with a style other than 7 the date stays in the
  // clock's own form.
  date = Today();
  if (style == 7) FormatDate(date, 7);
}

void WeekdayOf(std::string& date, std::string& weekdayName, int& dayOfYear, int style) {
  if (date.empty()) date = Today();
  const int month = NumberOf(Field(date, 0, 2));
  const int day = NumberOf(Field(date, 3, 2));
  const int year = YearOfDate(date);
  dayOfYear = DayOfYear(month, day, year);
  // 1970-01-01 was a Thursday (3 with Monday 0).
  std::int64_t days = DaysToNewYear(year) + dayOfYear - 1 + 3;
  // The second remainder keeps the index within 0..6 for dates before 1970, where days can be
  // negative. For 1 March 2024, 19723 + 61 - 1 + 3 = 19786 leaves 4, Friday.
  std::size_t weekday = static_cast<std::size_t>(((days % 7) + 7) % 7);
  std::string name = kWeekdayNames[weekday];
  switch (style) {
    case 0:
      weekdayName = text::UpperCased(name);
      break;
    case 1:
      weekdayName = text::UpperCased(name.substr(0, 3));
      break;
    case 3:
      weekdayName = name.substr(0, 3);
      break;
    default:
      weekdayName = name;
      break;
  }
}

void MonthInfo(int& month, std::string& monthName, int& daysInMonth, int year) {
  if (month == 0) {
    // Position (1-based) in "xx" + the abbreviations, divided by 3 and rounded: JAN at 3 -> 1.
    std::string key = text::UpperCased(monthName.substr(0, 3));
    constexpr std::string_view kSearched = "xxJANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    const std::size_t found = kSearched.find(key);
    // The two leading letters of kSearched make the division come out: FEB is found at 5, and (5 +
    // 2) / 3 = 2. A text that is not found keeps month at 0.
    month = found == std::string::npos ? 0 : static_cast<int>((found + 1 + 1) / 3);
  }
  // Returns before touching monthName or daysInMonth, so callers must set both beforehand if they
  // read them afterwards.
  if (month < 1 || month > 12) return;
  monthName = kMonthNames[static_cast<std::size_t>(month - 1)];
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
      daysInMonth = 30;
      break;
    case 2:
      daysInMonth = IsLeapYear(year < 100 ? FullYear(year, 2) : year) ? 29 : 28;
      break;
    default:
      daysInMonth = 31;
      break;
  }
}

std::string TodayYymmdd() {
  const std::string today = Today();
  // Expects a four-digit year, whose last two digits stand at 8: "03-05-2024" becomes "240305".
  return std::string(Field(today, 8, 2)) + std::string(Field(today, 0, 2)) +
         std::string(Field(today, 3, 2));
}

int DayOfYearOfYymmdd(const std::string& yymmdd) {
  if (yymmdd.size() != 6) return 0;
  // Checked up front because NumberOf skips blanks and stops at the first other character, so it
  // would accept a text such as "24 3 5".
  for (char c : yymmdd)
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
  const int year = FullYear(NumberOf(Field(yymmdd, 0, 2)), 2);
  const int month = NumberOf(Field(yymmdd, 2, 2));
  const int day = NumberOf(Field(yymmdd, 4, 2));
  std::string name;
  int days = 0;
  // MonthInfo may write to its month argument, so it gets a copy and the range test below sees the
  // month as read.
  int m = month;
  MonthInfo(m, name, days, year);
  // days depends on the year, so "230229" gives 0 while "240229" gives 60.
  if (month < 1 || month > 12 || day < 1 || day > days) return 0;
  return DayOfYear(month, day, year);
}

}  // namespace vorkel::support
