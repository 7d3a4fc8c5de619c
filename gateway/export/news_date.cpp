// The Date header value of an exported message, from its FidoNet date-time field.
#include "gateway/export/news_date.h"

#include <fmt/format.h>

#include "common/support/date_format.h"
#include "common/text/ascii_text.h"

namespace vorkel::exporting {
namespace {

// The characters of text at pos, as many of len as there are.
std::string Part(std::string_view text, std::size_t pos, std::size_t len) {
  return pos < text.size() ? std::string(text.substr(pos, len)) : std::string();
}

// The weekday of "dd Mon yy": the field is turned into the system form "mm-dd-yy".
std::string WeekdayOfField(std::string_view field) {
  int month = 0;
  std::string monthName = Part(field, 3, 3);
  int days = 0;
  support::MonthInfo(month, monthName, days, 0);
  std::string date = fmt::format("{:02}-{}-{}", month, Part(field, 0, 2), Part(field, 7, 2));
  std::string weekday;
  int dayOfYear = 0;
  support::WeekdayOf(date, weekday, dayOfYear, 3);
  return weekday;
}

}  // namespace

std::string NewsDateValue(std::string_view dateField) {
  const std::string_view field = text::CutAtNul(dateField);
  return WeekdayOfField(field) + ", " + Part(field, 0, 9) + Part(field, 10, 9) + " Loc";
}

}  // namespace vorkel::exporting
