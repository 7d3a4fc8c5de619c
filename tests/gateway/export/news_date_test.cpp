// The Date header value from the FidoNet date-time field, with the weekday of that date.
#include "gateway/export/news_date.h"

#include <gtest/gtest.h>

#include <string>

#include "export_fixture.h"

namespace vorkel::test {
namespace {

using NewsDateTest = ExportTest;

// The two-digit year picks the century before the weekday is worked out: 80 and 94 to 96 fall in
// the 1900s, 00 and 26 in the 2000s. The double blank becomes one, a NUL ends the field early, and
// a field without a time gives a value without one.
TEST_F(NewsDateTest, WeekdayAndTheFieldsParts) {
  const struct {
    std::string field;
    const char* value;
  } kCases[] = {
      {"21 Dec 94  13:45:00", "Wed, 21 Dec 94 13:45:00 Loc"},
      {std::string("01 Jan 95  00:00:01\0", 20), "Sun, 01 Jan 95 00:00:01 Loc"},
      {"29 Feb 96  12:00:00", "Thu, 29 Feb 96 12:00:00 Loc"},
      {"01 Mar 00  08:15:30", "Wed, 01 Mar 00 08:15:30 Loc"},  // 2000, by the pivot
      {"23 Dec 26  10:00:00", "Wed, 23 Dec 26 10:00:00 Loc"},
      {"01 Jan 80  00:00:00", "Tue, 01 Jan 80 00:00:00 Loc"},
      {"21 Dec 94", "Wed, 21 Dec 94 Loc"},
      {std::string("21 Dec 94  13:45\0:00", 20), "Wed, 21 Dec 94 13:45 Loc"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(exporting::NewsDateValue(c.field), c.value);
  }
}

// Even an unreadable date must give three weekday characters, a comma and the zone. A value
// shorter than that would make substr throw.
TEST_F(NewsDateTest, AnyFieldGivesAValueOfItsOwnBytes) {
  const std::string kFields[] = {"", "x", std::string(20, '\xff'), "99 Xyz 99  99:99:99"};
  for (const std::string& field : kFields) {
    SCOPED_TRACE(field);
    const std::string value = exporting::NewsDateValue(field);
    EXPECT_EQ(value.substr(3, 2), ", ");
    EXPECT_EQ(value.substr(value.size() - 4), " Loc");
  }
}

}  // namespace
}  // namespace vorkel::test
