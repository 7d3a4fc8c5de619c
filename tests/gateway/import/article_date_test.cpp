// The "DATE:" value as the 20-byte FidoNet date-time field.
#include "gateway/import/article_date.h"

#include <gtest/gtest.h>

#include <string>

#include "common/fidonet/fixed_field.h"

namespace vorkel::test {
namespace {

using importing::ParseArticleDate;

TEST(ArticleDateTest, FieldsFromUsualDates) {
  const struct {
    std::string value;
    std::string field;  // the text before the NUL
  } kCases[] = {
      {"Mon, 12 Sep 94 10:20:30 GMT", "12 Sep 94  10:20:30"},
      {"5 Sep 1994 08:01:02 -0400", "05 Sep 94  08:01:02"},
      {"Wed, 23 Dec 2026 09:05:00 +0100", "23 Dec 26  09:05:00"},
      {"Sun,  1 Jan 1995 00:00:01 EST", "01 Jan 95  00:00:01"},
      {"23 Dec 26 9:05:00", "23 Dec 26   9:05:00"},  // from two characters before the ":"
      // A date without a time: the time part stays empty and the field keeps its NUL.
      {"12 Sep 94", "12 Sep 94  "},
      {"", "00    "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    const auto field = ParseArticleDate(c.value);
    EXPECT_EQ(fidonet::FieldText(field), c.field);
    EXPECT_EQ(field[19], '\0');
  }
}

TEST(ArticleDateTest, OversizedValuesKeepTheFieldTerminated) {
  const std::string kCases[] = {
      std::string(1 << 20, ' '),
      std::string(1 << 20, '0'),
      "Mon, " + std::string(1 << 20, '7') + " Sep",
      "12 " + std::string(1 << 20, 'x') + " 94 10:20:30",
      "12 Sep " + std::string(1 << 20, '1') + " 10:20:30",
      std::string(1 << 20, '\xE9'),
  };
  for (const std::string& value : kCases) {
    SCOPED_TRACE(value.substr(0, 20));
    const auto field = ParseArticleDate(value);
    EXPECT_EQ(field[19], '\0');
  }
}

}  // namespace
}  // namespace vorkel::test
