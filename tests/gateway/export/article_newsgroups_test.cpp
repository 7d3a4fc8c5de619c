// The newsgroups an area goes to, and the log lines of the export's decisions.
#include "gateway/export/article_newsgroups.h"

#include <gtest/gtest.h>

#include <string>

#include "common/lists/newsgroup_table.h"
#include "export_fixture.h"
#include "gateway/export/export_summary.h"

namespace vorkel::test {
namespace {

using exporting::ExportNewsgroups;

using ArticleNewsgroupsTest = ExportTest;

TEST_F(ArticleNewsgroupsTest, AreasOfTheLoadedTable) {
  WriteFile("GATE/NEWSGRPS.LST",
            "NET'S TAG-NAME, INTERNET NEWSGROUPS, OUTBOUND\r\n"
            "TWICE, alt.one, YES\r\n"
            "CLOSED, alt.closed, NO\r\n"
            "lower, Alt.Lower, yes\r\n"
            "TWICE, de.two, YES\r\n"
            "HALF, alt.half, NO\r\n"
            "HALF, alt.half.open, YES\r\n");
  lists::LoadNewsgroupTable(Path("GATE/NEWSGRPS.LST"));
  const struct {
    const char* area;
    const char* newsgroups;
  } kCases[] = {
      {"TWICE", "alt.one,de.two"},  // one article for both groups, in table order
      {"CLOSED", ""},               // exported NO
      {"MISSING", ""},              // not in the table
      {"LOWER", "alt.lower"},       // normal form after loading
      {"lower", ""},                // area tags compare exactly
      {"HALF", "alt.half.open"},
      {"", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.area);
    EXPECT_EQ(ExportNewsgroups(c.area), c.newsgroups);
  }
}

TEST_F(ArticleNewsgroupsTest, LogLines) {
  EXPECT_EQ(exporting::NotInExportListLine("0001A2B3.PKT", "LOCAL.CHAT"),
            "0001A2B3.PKT `LOCAL.CHAT' Not in Newsgroup export list");
  EXPECT_EQ(exporting::SummaryLine("0001A2B3.PKT", 3, 5, "0A1F.DAT"),
            "0001A2B3.PKT 3 of 5 Messages to InterNet in: 0A1F.DAT");
  EXPECT_EQ(exporting::SummaryLine("X.PKT", 10, 120, "N0001.DAT"),
            "X.PKT 10 of 120 Messages to InterNet in: N0001.DAT");
}

}  // namespace
}  // namespace vorkel::test
