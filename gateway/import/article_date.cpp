// The "DATE:" value of an article as the FidoNet date-time field.
#include "gateway/import/article_date.h"

#include <fmt/format.h>

#include <string>

#include "common/fidonet/fixed_field.h"
#include "common/text/ascii_text.h"
#include "gateway/import/leading_number.h"

namespace vorkel::importing {

namespace {

/// Drops the weekday and anything else ahead of the day's number.
void DropToDay(std::string_view& text) {
  while (!text.empty() && LeadingNumber(text) == 0) {
    // Every blank of a leading run has the number of the first character after the run.
    text = text::WithoutLeadingBlanks(text);
    if (!text.empty()) text.remove_prefix(1);
  }
}

/// Drops the day's number: digits, and a sign with a number behind it.
void DropDay(std::string_view& text) {
  while (!text.empty() && (text.front() == '0' || LeadingNumber(text) != 0)) {
    text.remove_prefix(1);
    text = text::WithoutLeadingBlanks(text);
  }
}

/// Drops the month name and the first digits of a year longer than two.
void DropToYear(std::string_view& text) {
  // The first blank is followed as the text shrinks, so the text is searched only once.
  std::size_t blank = text.find(' ');
  while (!text.empty()) {
    const bool blankAfterThird = blank != std::string_view::npos && blank >= 3;
    if (!blankAfterThird && LeadingNumber(text) != 0) break;
    const std::size_t before = text.size();
    text.remove_prefix(1);
    text = text::WithoutLeadingBlanks(text);
    const std::size_t dropped = before - text.size();
    if (blank != std::string_view::npos) {
      blank = blank >= dropped ? blank - dropped : text.find(' ');
    }
  }
}

}  // namespace

std::array<char, 20> ParseArticleDate(std::string_view value) {
  std::string_view text = value;
  DropToDay(text);
  std::string day = fmt::format("{}", LeadingNumber(text));
  if (day.size() < 2) day.insert(0, 2 - day.size(), '0');
  DropDay(text);
  const std::string_view month = text.substr(0, 3);
  DropToYear(text);
  const std::string_view year = text.substr(0, 2);
  std::string_view time;
  const std::size_t colon = text.find(':');
  if (colon != std::string_view::npos) time = text.substr(colon >= 2 ? colon - 2 : 0, 8);

  std::array<char, 20> field{};
  fidonet::SetField(field, fmt::format("{} {} {}  {}", day, month, year, time));
  return field;
}

}  // namespace vorkel::importing
